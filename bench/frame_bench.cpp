// How fast the engine runs frames headless, with a scene of many small behaviours.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/log.h"

namespace {

class Spinner : public engine::Cloneable<Spinner, engine::Behaviour> {
public:
    void Update() override { Owner()->transform.localPosition.x += engine::DeltaTime(); }
};

void BM_HeadlessFrame(benchmark::State& state) {
    engine::SetLogEcho(false);
    engine::Engine world(1);
    world.scenes.Register(0, "Bench", [&state](engine::Scene& scene) {
        // The argument sets the number of spinners, 20 or 200.
        for (int64_t i = 0; i < state.range(0); ++i)
            scene.CreateObject("spinner")->AddComponent<Spinner>();
    });
    // Building the scene before the timed loop keeps its cost out of the measurement.
    world.scenes.LoadSceneNow(0);
    for (auto _ : state) world.RunFrame(1.0f / 60.0f);
    // An item is one frame, however many spinners it moves, so items per second are frames per
    // second.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeadlessFrame)->Arg(20)->Arg(200);

}  // namespace
