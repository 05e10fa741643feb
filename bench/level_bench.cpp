// The real game headless, in one process: one whole scripted level from start-up to its
// completion, the frames per second of the game scene once the level waits for a tap, and
// the engine's share of a frame of the opening screen, and the renderer's question whether
// that frame shows anything new.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/headless_runner.h"
#include "app/memory_game.h"
#include "app/script.h"
#include "engine/backends/gl_draw_list.h"
#include "engine/backends/glyph_mesh_maker.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/store.h"
#include "game/assets/game_meshes.h"
#include "game/board/level_manager.h"
#include "game/ui/ui_manager.h"

namespace {

constexpr uint64_t LEVEL_SEED = 7;
// Seed 7's first level as the tests play it: past the loading screen, ten taps that climb
// to 86 and fall to 0, and the two seconds until the level completes.
const std::string LEVEL_SCRIPT = std::string(NUMHOP_TEST_DATA) + "/first_level_seed7.txt";
// Past the loading screen: the first level's board waits for a tap.
constexpr int64_t LOADING_FRAMES = 200;

// The game as `numhop --headless` starts it, with the store in memory.
class HeadlessGame {
public:
    HeadlessGame() : world(LEVEL_SEED) {
        engine::SetLogEcho(false);
        engine::ClearLog();
        app::StartMemoryGame(world);
    }

    engine::Engine world;
};

void BM_HeadlessLevel(benchmark::State& state) {
    app::ScriptParse script = app::LoadScript(LEVEL_SCRIPT);
    if (!script.ok()) state.SkipWithError(script.error.c_str());
    int64_t frames = 0;
    for (auto _ : state) {
        HeadlessGame game;
        app::HeadlessRunner runner(game.world, -1);
        runner.Run(script.steps);
        frames = game.world.time.frameCount;
        // A level that did not complete measured something else.
        if (game.world.GetStore().GetInt(numhop::LevelManager::LEVEL_PPREF, 1) != 2) {
            state.SkipWithError("the scripted level did not complete");
            break;
        }
    }
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_HeadlessLevel)->Unit(benchmark::kMillisecond);

// items_per_second is the headless frames per second.
void BM_HeadlessGameFrame(benchmark::State& state) {
    HeadlessGame game;
    app::HeadlessRunner(game.world, -1).RunFrames(LOADING_FRAMES);
    for (auto _ : state) game.world.RunFrame(app::HEADLESS_FRAME_TIME);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeadlessGameFrame);

// A frame as the window runs it, less the drawing: the engine's frame, then the question
// whether anything is under way. Kept apart so that callgrind can count it alone
// (--toggle-collect='*OpeningScreenFrame*').
[[gnu::noinline]] bool OpeningScreenFrame(engine::Engine& world) {
    world.RunFrame(app::HEADLESS_FRAME_TIME);
    return world.IsIdle();
}

// The first level waiting for its first tap, the tutorial's hand tapping over the board.
void BM_OpeningScreenFrame(benchmark::State& state) {
    HeadlessGame game;
    app::HeadlessRunner(game.world, -1).RunFrames(LOADING_FRAMES);
    const numhop::UIManager* ui = numhop::UIManager::LiveInstance();
    if (!ui || !ui->TutorialHand.IsValid() || !ui->TutorialHand->Owner()->IsActiveInHierarchy())
        state.SkipWithError("the tutorial's hand is not shown");
    for (auto _ : state) benchmark::DoNotOptimize(OpeningScreenFrame(game.world));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OpeningScreenFrame);

// What every window frame costs before it draws: the opening screen's draw list gathered and
// signed, to learn whether the frame differs from the one shown. The board's meshes are
// built as the window builds them, so its cards are in the list.
void BM_OpeningScreenDrawList(benchmark::State& state) {
    HeadlessGame game;
    std::string error;
    if (!numhop::BuildGameMeshes(game.world.meshes, *engine::CreateMeshMaker(), error))
        state.SkipWithError(error.c_str());
    app::HeadlessRunner(game.world, -1).RunFrames(LOADING_FRAMES);
    engine::DrawList list;
    for (auto _ : state) {
        engine::GatherDrawList(game.world, {540, 960}, list);
        benchmark::DoNotOptimize(engine::Signature(list));
    }
    state.counters["quads"] = static_cast<double>(list.quads.size());
    state.counters["meshes"] = static_cast<double>(list.meshes.size());
}
BENCHMARK(BM_OpeningScreenDrawList);

}  // namespace
