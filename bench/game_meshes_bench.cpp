// How long the start-up build of the game's meshes takes: the font search, the glyph
// outlines, their tessellation and extrusion, the tile and the ring.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/backends/glyph_mesh_maker.h"
#include "game/assets/game_meshes.h"

namespace {

void BM_BuildGameMeshes(benchmark::State& state) {
    std::unique_ptr<engine::MeshMaker> maker = engine::CreateMeshMaker();
    size_t triangles = 0;
    for (auto _ : state) {
        engine::MeshLibrary library;
        std::string error;
        if (!numhop::BuildGameMeshes(library, *maker, error)) state.SkipWithError(error.c_str());
        triangles = 0;
        for (const auto& [name, mesh] : library.All()) triangles += mesh.indices.size() / 3;
        benchmark::DoNotOptimize(library);
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_BuildGameMeshes)->Unit(benchmark::kMillisecond);

// The same with the font file already known, to tell the search from the building.
void BM_BuildGameMeshesFromFont(benchmark::State& state) {
    std::unique_ptr<engine::MeshMaker> maker = engine::CreateMeshMaker();
    std::string font = maker->FindFontFile(numhop::NUMBER_FONT);
    for (auto _ : state) {
        engine::MeshLibrary library;
        std::string error;
        if (!numhop::BuildGameMeshesFromFont(library, *maker, font, error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(library);
    }
}
BENCHMARK(BM_BuildGameMeshesFromFont)->Unit(benchmark::kMillisecond);

}  // namespace
