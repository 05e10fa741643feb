#include "app/game_run.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/stop_signals.h"
#include "app/store_opening.h"
#include "app/window_frames.h"
#include "app/windowed_loop.h"
#include "engine/assert.h"
#include "engine/backends/bullet_physics.h"
#include "engine/backends/controller_rumble.h"
#include "engine/backends/gl_renderer.h"
#include "engine/backends/glyph_mesh_maker.h"
#include "engine/backends/openal_audio.h"
#include "engine/backends/save_folder.h"
#include "engine/backends/save_lock.h"
#include "engine/backends/sdl_window.h"
#include "engine/backends/sqlite_store.h"
#include "engine/backends/system_language.h"
#include "engine/backends/system_motion.h"
#include "engine/backends/text_layer.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/printable.h"
#include "game/assets/colors.h"
#include "game/assets/game_art.h"
#include "game/assets/game_meshes.h"
#include "game/assets/sound_clips.h"
#include "game/scenes/scene_list.h"
#include "game/services/device_language.h"
#include "platform/haptics.h"
#include "platform/publisher_sdk.h"

namespace app {

namespace {

/// The window icon's side: what desktops show in title bars and task switchers.
constexpr int WINDOW_ICON_PIXELS = 64;
/// The log file in the save folder.
constexpr const char* LOG_FILE_NAME = "numhop.log";
constexpr const char* EVENTS_FILE_NAME = "events.jsonl";
/// Log lines and events a run without a report keeps in memory, at the least.
constexpr size_t KEPT_WITHOUT_REPORT = 1000;

uint64_t PickSeed(const Options& options, const RunTools* tools) {
    if (tools && tools->StepsSeed()) return *tools->StepsSeed();
    if (options.seedGiven) return options.seed;
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// Two copies on one save would each keep their own progress, and the last to save wins.
bool SaveFolderIsFree(const engine::SaveFolderLock& lock, const std::string& folder) {
    if (!lock.HeldByOther()) return true;
    engine::Log("store: another copy of NumHop is using the save folder " + folder +
                "; close that copy first, or start this one with --data-dir to use another folder");
    return false;
}

// The publisher SDK turns ready after its delay of unscaled time; headless runs advance
// that time by the fixed frame time, so they stay reproducible.
void StartPlatform(engine::Engine& world, const Options& options, const std::string& folder) {
    platform::PublisherSdk& sdk = platform::PublisherSdk::Get();
    sdk.Configure({.initDelay = options.sdkDelay,
                   .neverInitialize = options.sdkNever,
                   .eventsFile = folder.empty() ? "" : folder + "/" + EVENTS_FILE_NAME});
    world.AddFrameCallback([&world, &sdk] { sdk.Update(world.time.unscaledTime); });
    platform::Haptics::Get().SetEnabled(true);
    numhop::SetDeviceLocaleReader(engine::SystemLocale);
}

// Less motion when the player asks for it, on the command line or in the desktop's settings.
// A headless run shows nothing and reads only the command line, so its report does not
// depend on the desktop it runs on. The desktop is asked once the window is open: the short
// connection of the question is then never the X server's last client, whose end would
// make a server without a desktop (Xvfb) reset itself.
void ChooseMotion(engine::Engine& world, const Options& options, bool windowOpen) {
    bool desktop = windowOpen && engine::SystemPrefersReducedMotion();
    world.reducedMotion = options.reducedMotion || desktop;
    if (world.reducedMotion)
        engine::LogInfo(options.reducedMotion ? "motion: reduced (--reduced-motion)"
                                              : "motion: reduced, as the desktop asks");
}

// The log goes to a file in the save folder; memory-only runs have none. Without a report
// nothing reads the whole log and event record, so a long session keeps only their ends.
void StartLog(engine::Engine& world, const Options& options, const std::string& folder) {
    engine::SetLogVerbose(options.verbose);
    if (options.reportPath.empty()) {
        engine::SetLogKeptLines(KEPT_WITHOUT_REPORT);
        world.events.KeepLast(KEPT_WITHOUT_REPORT);
    }
    if (!folder.empty()) engine::SetLogFile(folder + "/" + LOG_FILE_NAME);
}

// No sound device: one line, and the game plays on silent. The clips are made as the
// device opens, so the first play does not wait for them.
void OpenSound(engine::Engine& world) {
    std::string error;
    std::unique_ptr<engine::AudioOutput> audio = engine::CreateOpenAlAudio(error);
    if (!audio) {
        engine::Log(error);
        return;
    }
    numhop::AddGameClips(*audio);
    world.SetAudio(std::move(audio));
}

// A remembered size too small to use (a damaged save) gives way to the default.
engine::WindowSettings RememberedWindow(const engine::Store& store) {
    engine::WindowSettings settings;
    int width = store.GetInt(WINDOW_WIDTH_PPREF, settings.width);
    int height = store.GetInt(WINDOW_HEIGHT_PPREF, settings.height);
    if (width >= engine::MIN_WINDOW_WIDTH && height >= engine::MIN_WINDOW_HEIGHT) {
        settings.width = width;
        settings.height = height;
    }
    return settings;
}

// What draws the game, built in this order at start-up and freed in reverse: the renderer
// draws with the text layer into the window's GL context.
struct WindowedParts {
    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<engine::TextRasterizer> text;
    std::unique_ptr<engine::GlRenderer> renderer;
};

// The window opens first and shows the game's colour at once, before the rest starts.
bool OpenWindow(engine::Engine& world, WindowedParts& parts) {
    std::string error;
    parts.window = engine::OpenSdlWindow(RememberedWindow(world.GetStore()), error);
    if (!parts.window) {
        engine::PrintErrorLine(error);
        return false;
    }
    engine::ShowBackground(*parts.window, numhop::BACKGROUND_COLOR);
    return true;
}

// Without a font the game has no numbers or texts to show and cannot be played: one line
// says which font to install or mend, and false ends the game. Each other part that fails
// costs the game that part only: one line says which, and it plays on.
bool OpenDrawing(engine::Engine& world, WindowedParts& parts) {
    std::string error;
    parts.text = engine::CreateTextRasterizer(error);
    if (!parts.text || !numhop::BuildGameMeshes(world.meshes, *engine::CreateMeshMaker(), error)) {
        engine::Log(error);
        return false;
    }
    // Only named here: each drawing is rasterised as it first shows, at its size then.
    numhop::AddGameArt(world.art);
    // A context that cannot build the shaders still gets a renderer, which draws the
    // background alone after its own line.
    parts.renderer =
        engine::CreateGlRenderer(*parts.window, parts.text.get(), numhop::BACKGROUND_COLOR);
    parts.renderer->SetBackdrop(numhop::BACKDROP_TOP, numhop::BACKDROP_BOTTOM);
    world.SetPhysics(engine::CreateBulletPhysics());
    return true;
}

bool SaveScreenshot(engine::Renderer& renderer, const std::string& path) {
    std::string error;
    if (renderer.SaveScreenshot(path, error)) return true;
    engine::PrintErrorLine(error);
    return false;
}

// A script plays its steps with frames of the headless run's fixed length, so a window
// replays what a headless run of the same seed does, paced at the target frame rate for
// eyes to follow. Without a script, frames last the real time that passed.
int RunWindowed(engine::Engine& world, const Options& options, RunTools* tools,
                WindowedParts& parts, const std::function<int(int)>& finish) {
    if (!OpenDrawing(world, parts)) return finish(1);
    // After the first frame is on screen: the icon costs the start-up nothing.
    if (const std::string* icon = world.art.Find(numhop::APP_ICON_ART))
        parts.window->SetIcon(*icon, WINDOW_ICON_PIXELS);
    WindowedLoop loop(world, *parts.window, *parts.renderer);
    loop.SetTools(tools);
    return PlayWindowFrames(world, loop, options, tools, [&finish, &options, &parts] {
        bool saved = options.screenshotPath.empty() ||
                     SaveScreenshot(*parts.renderer, options.screenshotPath);
        return finish(saved ? 0 : 1);
    });
}

}  // namespace

std::string OutputPathProblem(const Options& options) {
    if (!options.replayPath.empty()) return "";  // a replay keeps its save in memory
    std::string folder = engine::NameSaveFolder(options.dataDir).path;
    const std::pair<const char*, const std::string*> outputs[] = {
        {"--record", &options.recordPath},
        {"--report", &options.reportPath},
        {"--screenshot", &options.screenshotPath},
    };
    for (const auto& [option, path] : outputs)
        if (engine::IsSaveFolderFile(folder, *path, {LOG_FILE_NAME, EVENTS_FILE_NAME}))
            return std::string(option) + " " + *path +
                   " names one of the save folder's own files; choose another name";
    return "";
}

int RunGame(const Options& options, RunTools* tools) {
    bool replay = !options.replayPath.empty();
    engine::SaveFolder folder =
        replay ? engine::SaveFolder{} : engine::ChooseSaveFolder(options.dataDir);
    // Taken before the save opens and let go only after the engine, and the store in it,
    // have closed: the store writes its backup as it closes.
    engine::SaveFolderLock lock(folder.path);
    if (!SaveFolderIsFree(lock, folder.path)) return 1;
    CatchStopSignals();
    uint64_t seed = PickSeed(options, tools);
    engine::Engine world(seed);
    StartLog(world, options, folder.path);
    // The save opens, or on a first run is made, while the display connects: both take a
    // while, and the window waits for the save, which remembers its size. Nothing else
    // runs on the main thread meanwhile.
    std::function<OpenedStore()> opening =
        replay ? [tools] { return tools->OpenReplayStore(); } : StartOpeningStore(folder);
    std::string videoError;
    bool video = !options.headless && engine::StartVideo(videoError);
    OpenedStore opened = opening();
    world.SetStore(std::move(opened.store));
    world.playerNotices = std::move(opened.notices);
    world.saveLocation = engine::SaveLocationForPlayer(folder);
    StartPlatform(world, options, folder.path);
    WindowedParts parts;
    if (!options.headless && !video) engine::PrintErrorLine(videoError);
    bool windowOpen = video && OpenWindow(world, parts);
    // A replay shows the motion its recorded run showed, whatever this desktop asks.
    if (replay)
        world.reducedMotion = tools->ReplayReducedMotion();
    else
        ChooseMotion(world, options, windowOpen);
    if (tools) tools->Begin(world, seed);
    // The audio manager makes its sources as the first scene wakes: sound opens before it.
    if (windowOpen) OpenSound(world);
    // Before the scenes too: the settings offer vibration only where it can be felt.
    if (windowOpen) world.SetRumble(engine::CreateControllerRumble());
    numhop::RegisterScenes(world.scenes);
    world.scenes.LoadSceneNow(numhop::MAIN_SCENE_INDEX);

    // What follows the frames, whatever their way out, with the code they ended with.
    auto finish = [&world, tools](int code) {
        // Progress not yet on disk is saved now.
        world.GetStore().Save();
        if (world.GetStore().HasUnsavedChanges())
            engine::Log(
                "store: the game closes with changes the save could not take (see above); "
                "they are lost, the save keeps the progress it last took");
        if (tools) code = tools->Finish(world, code);
        engine::SetLogFile("");
        return code;
    };
    if (options.headless) {
        if (tools) tools->RunHeadless(world);
        return finish(0);  // with nothing drawn there is no screenshot (see ParseCommandLine)
    }
    return windowOpen ? RunWindowed(world, options, tools, parts, finish) : finish(1);
}

}  // namespace app
