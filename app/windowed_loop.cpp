#include "app/windowed_loop.h"

#include <algorithm>

#include "app/game_run.h"
#include "engine/input.h"
#include "engine/stop_request.h"
#include "engine/time.h"

namespace app {

namespace {

// While minimized nothing is drawn; the loop only looks for the window's return.
constexpr double MINIMIZED_WAIT_SECONDS = 0.25;

}  // namespace

WindowedLoop::WindowedLoop(engine::Engine& world, engine::SdlWindow& window,
                           engine::GlRenderer& renderer)
    : world(world), window(window), renderer(renderer), last(engine::ClockSeconds()), pacer(last) {}

bool WindowedLoop::RunFrame(float fixedSeconds) {
    if (!WaitUntilDue() || !WaitWhileMinimized()) return false;
    Step(fixedSeconds);
    return true;
}

void WindowedLoop::Step(float fixedSeconds) {
    double start = engine::ClockSeconds();
    float seconds = fixedSeconds > 0.0f ? fixedSeconds : static_cast<float>(start - last);
    last = start;
    // Input ended a rest or a hold: its frame lasts one frame, as under a steady rate (a
    // toggle's knob would otherwise jump to its end in it), and the rest of the wait passes
    // with no frame, so game time stays the time that passed.
    if (pacer.TakeWoken() && fixedSeconds <= 0.0f) {
        float frame = static_cast<float>(FramePacer::TargetPeriod(world.time.targetFrameRate));
        float waited = std::min(seconds, engine::Time::MAX_DELTA_TIME);
        world.time.PassWithoutFrame(waited - frame);
        seconds = std::min(waited, frame);
    }
    if (world.input.GetKeyDown(engine::keys::F11)) window.ToggleFullScreen();
    world.screenSize = window.Size();
    if (tools) tools->TakeFrame(world);
    world.RunFrame(seconds);
    window.ShowPointer(world.showSystemPointer);
    renderer.DrawFrame(world);
    FrameOutcome outcome{
        .fixed = fixedSeconds > 0.0f,
        .drew = renderer.DrewLastFrame(),
        .redrewTop = renderer.RedrewOnlyTheTop(),
        .idle = world.IsIdle(),
        .timeRuns = world.time.timeScale > 0.0f,
        .frameRate = world.time.targetFrameRate,
    };
    // Only a frame that drew nothing asks how long the world stays still: a walk of it all.
    if (!outcome.fixed && !outcome.drew) outcome.secondsStill = world.SecondsStill();
    pacer.Plan(outcome, engine::ClockSeconds());
    world.pace.Add({world.time.frameCount, world.time.unscaledDeltaTime,
                    static_cast<float>(pacer.PlannedWait())});
}

// A resize and a close may come in one batch: the size is kept before the loop ends.
bool WindowedLoop::TakeEvents() {
    bool open = window.PollEvents(world.input) && !engine::StopRequested();
    if (window.TakeFocusLost()) {
        world.GetStore().Save();
        if (tools) tools->Write();
    }
    if (window.TakeResized()) {
        glm::ivec2 size = window.WindowedSize();
        world.GetStore().SetInt(WINDOW_WIDTH_PPREF, size.x);
        world.GetStore().SetInt(WINDOW_HEIGHT_PPREF, size.y);
    }
    if (window.TakeExposed()) {
        renderer.Invalidate();
        // The window system lost the picture (a resize, a window over it gone): the next
        // frame draws it again at once, even in a loop that rests or holds.
        pacer.Restart(engine::ClockSeconds());
    }
    return open;
}

bool WindowedLoop::IsDue(double slack) {
    return pacer.IsDue(engine::ClockSeconds(), slack, world.input.HasNews());
}

bool WindowedLoop::WaitUntilDue() {
    for (;;) {
        if (!TakeEvents()) return false;
        if (IsDue(0.0)) return true;
        window.WaitEvents(pacer.Due() - engine::ClockSeconds());
    }
}

// The time spent minimized is no frame's time: the game picks up where it was.
bool WindowedLoop::WaitWhileMinimized() {
    if (!window.IsMinimized()) return true;
    while (window.IsMinimized()) {
        window.WaitEvents(MINIMIZED_WAIT_SECONDS);
        if (!TakeEvents()) return false;
    }
    last = engine::ClockSeconds();
    pacer.Restart(last);
    return true;
}

}  // namespace app
