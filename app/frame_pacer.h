// When a window's next frame is due. While anything moves, frames come at the target rate;
// while only a looping decoration moves (the tutorial's hand), at half of it; while the
// screen stands still, slowly, or not until the world next changes. Input cuts any such
// slow wait short: the frame it wakes runs at once, and the frames after it come at the
// target rate again, counted from it.
#pragma once

#include "engine/time.h"

namespace app {

/// The frame period while resting. Game time stays exact, since no frame is longer than
/// the engine's longest.
constexpr double REST_PERIOD = engine::Time::MAX_DELTA_TIME;

/// What a frame just run showed, as the pacing needs it.
struct FrameOutcome {
    /// Its game time was fixed (a script's or a recording's frame): the next comes at the
    /// target rate, whatever it showed, so real time follows the game's.
    bool fixed = false;
    bool drew = false;        ///< it drew anything at all
    bool redrewTop = false;   ///< it redrew only the interface's top over a kept picture
    bool idle = false;        ///< nothing under way: no move, slide, fade, routine or load
    bool timeRuns = true;     ///< game time runs (the loading screen stops it)
    double secondsStill = 0;  ///< real seconds in which nothing will change; may be infinite
    int frameRate = 60;       ///< the target rate
};

class FramePacer {
public:
    explicit FramePacer(double now) : due(now) {}

    /// True when the next frame is due at `now`, within `slack` seconds, or `input` came
    /// during a slow wait, which then ends: the frame runs now.
    bool IsDue(double now, double slack, bool input);
    /// After a frame that ended at `now`: when the next one is due.
    void Plan(const FrameOutcome& frame, double now);
    /// The next frame is due at once and at the target rate (the picture was lost, the
    /// window came back from being minimized).
    void Restart(double now);

    double Due() const { return due; }
    /// True once after input ended a slow wait: the frame it wakes should take no more time
    /// than one at the target rate, as under a steady rate.
    bool TakeWoken();
    /// The seconds of the wait planned after the last frame, from its end.
    double PlannedWait() const { return plannedWait; }
    /// True while a still screen with nothing under way lets the frames come slowly.
    bool IsResting() const;
    /// One frame at `frameRate` frames a second, or at the fallback rate when it is 0.
    static double TargetPeriod(int frameRate);

private:
    double Period(const FrameOutcome& frame) const;

    double due;
    double plannedWait = 0.0;
    int quietFrames = 0;
    bool slow = false;  ///< the planned wait is longer than a frame at the target rate
    bool woken = false;
};

}  // namespace app
