#include "app/windowed_loop.h"

#include <algorithm>
#include <cmath>

#include "app/game_run.h"
#include "app/recording.h"
#include "engine/input.h"
#include "engine/time.h"

namespace app {

namespace {

// The pace when the game names none.
constexpr int FALLBACK_FRAME_RATE = 60;
// While minimized nothing is drawn; the loop only looks for the window's return.
constexpr double MINIMIZED_WAIT_SECONDS = 0.25;
/// Frames in a row with nothing drawn and nothing under way before the loop rests.
constexpr int FRAMES_BEFORE_REST = 30;
/// The frame period while nothing but a looping animation at the interface's top changes
/// (the tutorial's hand): the eye sees the same motion at half the cost, and since each
/// frame runs for the time that really passed, the animation keeps its pace.
constexpr double TOP_ONLY_PERIOD = 1.0 / 30.0;

}  // namespace

WindowedLoop::WindowedLoop(engine::Engine& world, engine::SdlWindow& window,
                           engine::GlRenderer& renderer)
    : world(world), window(window), renderer(renderer), last(engine::ClockSeconds()), due(last) {}

bool WindowedLoop::RunFrame(float fixedSeconds) {
    if (!WaitUntilDue() || !WaitWhileMinimized()) return false;
    Step(fixedSeconds);
    return true;
}

void WindowedLoop::Step(float fixedSeconds) {
    double start = engine::ClockSeconds();
    float seconds = fixedSeconds > 0.0f ? fixedSeconds : static_cast<float>(start - last);
    last = start;
    if (world.input.GetKeyDown(engine::keys::F11)) window.ToggleFullScreen();
    world.screenSize = window.Size();
    if (recording) recording->TakeFrame(world);
    world.RunFrame(seconds);
    window.ShowPointer(world.showSystemPointer);
    renderer.DrawFrame(world);
    // A still screen with nothing under way needs no frames at the full rate: an idle
    // game then costs next to nothing, and the next input wakes it.
    quietFrames = !renderer.DrewLastFrame() && world.IsIdle() ? quietFrames + 1 : 0;
    int rate = world.time.targetFrameRate > 0 ? world.time.targetFrameRate : FALLBACK_FRAME_RATE;
    // A script's frames keep the target rate, so a window replays them as a headless run.
    bool easing = fixedSeconds <= 0.0f && renderer.RedrewOnlyTheTop();
    double period = IsResting() ? REST_PERIOD : easing ? TOP_ONLY_PERIOD : 1.0 / rate;
    // A frame that drew nothing: the next one is needed when the world next changes (an
    // animation holding its pose until its next key), not sooner, and not later either,
    // so a resting loop does not come in late on a looping animation's next move.
    holding = false;
    if (fixedSeconds <= 0.0f && !renderer.DrewLastFrame()) {
        double still = world.SecondsStill();
        if (std::isfinite(still)) period = std::clamp(still, 1.0 / rate, REST_PERIOD);
        holding = period > 1.0 / rate;
    }
    // Due times advance by whole periods so the rate holds on average; a late frame
    // starts the count afresh rather than rushing to catch up.
    due = std::max(due + period, engine::ClockSeconds());
}

// A resize and a close may come in one batch: the size is kept before the loop ends.
bool WindowedLoop::TakeEvents() {
    bool open = window.PollEvents(world.input);
    if (window.TakeFocusLost()) {
        world.GetStore().Save();
        if (recording) recording->Write();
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
        quietFrames = 0;
        holding = false;
        due = std::min(due, engine::ClockSeconds());
    }
    return open;
}

bool WindowedLoop::IsResting() const { return quietFrames >= FRAMES_BEFORE_REST; }

bool WindowedLoop::IsDue(double slack) {
    if ((IsResting() || holding) && world.input.HasNews()) {
        quietFrames = 0;
        return true;
    }
    return due - engine::ClockSeconds() <= slack;
}

bool WindowedLoop::WaitUntilDue() {
    for (;;) {
        if (!TakeEvents()) return false;
        if (IsDue(0.0)) return true;
        window.WaitEvents(due - engine::ClockSeconds());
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
    due = last;
    return true;
}

}  // namespace app
