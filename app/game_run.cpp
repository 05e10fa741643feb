#include "app/game_run.h"

#include <chrono>
#include <cstdio>

#include "app/headless_runner.h"
#include "app/report.h"
#include "engine/backends/save_folder.h"
#include "engine/backends/sdl_window.h"
#include "engine/backends/sqlite_store.h"
#include "engine/backends/system_language.h"
#include "engine/engine.h"
#include "game/scenes/scene_list.h"
#include "game/services/device_language.h"
#include "platform/haptics.h"
#include "platform/publisher_sdk.h"

namespace app {

namespace {

uint64_t PickSeed(const Options& options) {
    if (options.seedGiven) return options.seed;
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

std::unique_ptr<engine::Store> OpenStore(const std::string& folder) {
    std::unique_ptr<engine::StoreBackend> backend;
    if (!folder.empty()) backend = engine::OpenSqliteStore(folder);
    return std::make_unique<engine::Store>(std::move(backend));
}

// The publisher SDK turns ready after its delay of unscaled time; headless runs advance
// that time by the fixed frame time, so they stay reproducible.
void StartPlatform(engine::Engine& world, const Options& options, const std::string& folder) {
    platform::PublisherSdk& sdk = platform::PublisherSdk::Get();
    sdk.Configure({.initDelay = options.sdkDelay,
                   .neverInitialize = options.sdkNever,
                   .eventsFile = folder.empty() ? "" : folder + "/events.jsonl"});
    world.AddFrameCallback([&world, &sdk] { sdk.Update(world.time.unscaledTime); });
    platform::Haptics::Get().SetEnabled(true);
    numhop::SetDeviceLocaleReader(engine::SystemLocale);
}

void RunHeadless(engine::Engine& world, const Options& options, const ScriptParse& script) {
    int64_t limit = options.frames;
    if (limit < 0 && options.scriptPath.empty()) limit = DEFAULT_HEADLESS_FRAMES;
    HeadlessRunner runner(world, limit);
    runner.Run(script.steps);
}

// Frames are paced by sleeping to the target frame rate: no busy waiting, no vsync.
int RunWindowed(engine::Engine& world, const Options& options) {
    std::string error;
    std::unique_ptr<engine::Window> window = engine::OpenSdlWindow({}, error);
    if (!window) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::unique_ptr<engine::Renderer> renderer = engine::CreateGlRenderer(*window);
    double last = engine::ClockSeconds();
    while (window->PollEvents(world.input)) {
        if (window->TakeFocusLost()) world.GetStore().Save();
        if (window->IsMinimized()) {
            window->WaitEvents(0.25);
            last = engine::ClockSeconds();
            continue;
        }
        double frameStart = engine::ClockSeconds();
        world.screenSize = window->Size();
        world.RunFrame(static_cast<float>(frameStart - last));
        last = frameStart;
        renderer->DrawFrame(world);
        if (options.frames >= 0 && world.time.frameCount >= options.frames) break;
        int rate = world.time.targetFrameRate > 0 ? world.time.targetFrameRate : 60;
        engine::SleepSeconds(1.0 / rate - (engine::ClockSeconds() - frameStart));
    }
    return 0;
}

}  // namespace

int RunGame(const Options& options, const ScriptParse& script) {
    engine::Engine world(PickSeed(options));
    std::string folder = engine::FindSaveFolder(options.dataDir);
    world.SetStore(OpenStore(folder));
    StartPlatform(world, options, folder);
    numhop::RegisterScenes(world.scenes);
    world.scenes.LoadSceneNow(numhop::MAIN_SCENE_INDEX);

    int code = 0;
    if (options.headless)
        RunHeadless(world, options, script);
    else
        code = RunWindowed(world, options);
    // Whatever the way out, progress not yet on disk is saved now.
    world.GetStore().Save();

    if (!options.reportPath.empty()) {
        std::string error;
        if (!WriteReport(options.reportPath, BuildReport(world), error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            if (code == 0) code = 1;
        }
    }
    return code;
}

}  // namespace app
