// The browser hands out the frames through callbacks (emscripten_set_main_loop) rather
// than a loop that waits: a page's script cannot block, and waiting under -sASYNCIFY
// would make the program about a third larger and every call through the wait slower.
// Each callback asks the shared loop whether a frame is due and runs it; a resting game
// lets the frames come by a slow timer, which input cuts short.

#include "app/headless_runner.h"
#include "app/loading_progress.h"
#include "app/window_frames.h"
#include "engine/backends/browser_page.h"
#include "engine/backends/save_sync.h"

namespace app {

namespace {

/// The animation frames come at the display's pace: a frame due within this much of one
/// runs with it rather than a whole display frame later, so 60 a second stay 60 a second.
constexpr double DUE_SLACK_SECONDS = 0.004;

struct PageRun {
    engine::Engine& world;
    WindowedLoop& loop;
    const Options& options;
    std::function<int()> finish;
    RunTools* tools;
    bool playsSteps = false;
    bool over = false;
};

PageRun* pageRun = nullptr;

// One frame when one is due; the steps' next, when there are some.
bool PlayDueFrame(PageRun& run) {
    if (!run.loop.IsDue(DUE_SLACK_SECONDS)) return true;
    if (run.playsSteps) return run.tools->PlayStepFrame();
    run.loop.Step(0.0f);
    return run.options.frames < 0 || run.world.time.frameCount < run.options.frames;
}

void PageFrame() {
    PageRun& run = *pageRun;
    if (run.over) return;
    auto frame = run.world.time.frameCount;
    run.world.touchFirst = engine::PageIsTouchFirst();
    bool more = run.loop.TakeEvents() && PlayDueFrame(run);
    // Only a frame that ran has taken the input before it (a back given as Esc).
    if (run.world.time.frameCount != frame)
        engine::TellPageBackCloses(more && run.world.backCloses);
    engine::SetFramesResting(run.loop.IsResting(), REST_PERIOD);
    if (more) return;
    run.over = true;
    run.finish();
    engine::StopFrames();
}

}  // namespace

int PlayWindowFrames(engine::Engine& world, WindowedLoop& loop, const Options& options,
                     RunTools* tools, const std::function<int()>& finish) {
    pageRun = new PageRun{world, loop, options, finish, tools};
    world.tracksBack = true;  // the page keeps its history entry in step with the panels
    world.touchFirst = engine::PageIsTouchFirst();
    pageRun->playsSteps = tools && tools->StartSteps(world, [&loop] {
        loop.Step(HEADLESS_FRAME_TIME);
        return true;
    });
    engine::HandFramesToPage(PageFrame);
}

engine::Engine* PageWorld() { return pageRun ? &pageRun->world : nullptr; }

}  // namespace app

// What the page's script may call at any time (docs/web.md).

/// Saves what changed now, then copies the save to the browser's storage: for when the
/// page is hidden or left, after which it may get no other chance.
extern "C" void numhop_save_now() {
    if (!app::pageRun) return;
    app::pageRun->world.GetStore().Save();
    engine::AfterSaveWritten();
}

/// -1 before the game's first frame, the loading bar's value (0 to 1) while the game's
/// loading screen shows, 2 once it is hidden: the page draws one bar from this.
extern "C" float numhop_loading_progress() { return app::LoadingProgress(app::PageWorld()); }
