#include "app/frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

// The pace when the game names none.
constexpr int FALLBACK_FRAME_RATE = 60;
/// Frames in a row with nothing drawn and nothing under way before the frames rest.
constexpr int FRAMES_BEFORE_REST = 30;
/// The frame period while nothing but a looping animation at the interface's top changes
/// (the tutorial's hand): the eye sees the same motion at half the cost, and since each
/// frame runs for the time that really passed, the animation keeps its pace. Never while
/// anything that counts frames is under way (a hop, a slide, a fade, the loading bar).
constexpr double TOP_ONLY_PERIOD = 1.0 / 30.0;

}  // namespace

bool FramePacer::IsDue(double now, double slack, bool input) {
    if (slow && input) {
        slow = false;
        woken = true;
        quietFrames = 0;
        due = now;
        return true;
    }
    return due - now <= slack;
}

void FramePacer::Plan(const FrameOutcome& frame, double now) {
    // A still screen with nothing under way needs no frames at the full rate: an idle game
    // then costs next to nothing, and the next input wakes it.
    quietFrames = !frame.fixed && !frame.drew && frame.idle ? quietFrames + 1 : 0;
    double period = Period(frame);
    slow = period > TargetPeriod(frame.frameRate);
    // Due times advance by whole periods so the rate holds on average; a late frame starts
    // the count afresh rather than rushing to catch up.
    due = std::max(due + period, now);
    plannedWait = due - now;
}

double FramePacer::Period(const FrameOutcome& frame) const {
    double target = TargetPeriod(frame.frameRate);
    if (frame.fixed) return target;
    if (!frame.drew) {
        // The next frame is needed when the world next changes (an animation holding its
        // pose until its next key), not sooner, and not later either, so a resting loop
        // does not come in late on a looping animation's next move.
        if (std::isfinite(frame.secondsStill))
            return std::clamp(frame.secondsStill, target, REST_PERIOD);
        return IsResting() ? REST_PERIOD : target;
    }
    // With game time stopped, what moves does so frame by frame (the loading bar).
    bool onlyDecoration = frame.redrewTop && frame.idle && frame.timeRuns;
    return onlyDecoration ? TOP_ONLY_PERIOD : target;
}

void FramePacer::Restart(double now) {
    due = std::min(due, now);
    quietFrames = 0;
    slow = false;
}

bool FramePacer::TakeWoken() {
    bool was = woken;
    woken = false;
    return was;
}

double FramePacer::TargetPeriod(int frameRate) {
    return 1.0 / (frameRate > 0 ? frameRate : FALLBACK_FRAME_RATE);
}

bool FramePacer::IsResting() const { return quietFrames >= FRAMES_BEFORE_REST; }

}  // namespace app
