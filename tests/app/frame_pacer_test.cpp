// When a window's frames come, on a clock of the test's own: the target rate while
// anything moves, half of it for the hand alone, slowly while still, and never a frame
// late after input.
#include "app/frame_pacer.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using app::FrameOutcome;
using app::FramePacer;

constexpr double FRAME = 1.0 / 60.0;
constexpr double INFINITE = std::numeric_limits<double>::infinity();
// The rest period is the engine's longest frame, a float.
constexpr double TOLERANCE = 1e-6;

const FrameOutcome MOVING{.drew = true};
const FrameOutcome STILL{.idle = true, .secondsStill = INFINITE};
const FrameOutcome HAND_ONLY{.drew = true, .redrewTop = true, .idle = true};

// Runs frames of `outcome` from `now`, each starting when it is due and taking no time:
// the time after the last.
double RunFrames(FramePacer& pacer, const FrameOutcome& outcome, int count, double now) {
    for (int i = 0; i < count; ++i) {
        now = std::max(now, pacer.Due());
        EXPECT_TRUE(pacer.IsDue(now, 0.0, false));
        pacer.Plan(outcome, now);
    }
    return now;
}

TEST(FramePacer, EachKindOfFrameWaitsItsPeriod) {
    const struct {
        const char* what;
        FrameOutcome outcome;
        double wait;
    } cases[] = {
        {"something moves", MOVING, FRAME},
        {"only the hand moves", HAND_ONLY, 1.0 / 30.0},
        {"the loading bar (game time stopped) at the top",
         {.drew = true, .redrewTop = true, .idle = true, .timeRuns = false},
         FRAME},
        {"a fade at the top", {.drew = true, .redrewTop = true, .idle = false}, FRAME},
        {"nothing changed, the hand's next key in 0.3 s", {.idle = true, .secondsStill = 0.3}, 0.1},
        {"nothing changed, a key in 0.05 s", {.idle = true, .secondsStill = 0.05}, 0.05},
        {"nothing changed, a change in the next frame", {.idle = true, .secondsStill = 0.0}, FRAME},
        {"nothing changed for 30 frames", STILL, 0.1},
        {"a script's frame that drew nothing",
         {.fixed = true, .idle = true, .secondsStill = INFINITE},
         FRAME},
        {"a script's frame with only the hand",
         {.fixed = true, .drew = true, .redrewTop = true, .idle = true},
         FRAME},
    };
    for (const auto& c : cases) {
        FramePacer pacer(0.0);
        double now = RunFrames(pacer, c.outcome, 40, 0.0);
        EXPECT_NEAR(pacer.Due() - now, c.wait, TOLERANCE) << c.what;
        EXPECT_NEAR(pacer.PlannedWait(), c.wait, TOLERANCE) << c.what;
    }
}

// A tap during a rest, a hold or the hand's half rate: its frame runs when it comes, and
// the frames after it at the target rate, counted from it, not from the old deadline.
TEST(FramePacer, InputEndsASlowWaitAndTheFramesAfterItComeAtTheTargetRate) {
    const struct {
        const char* what;
        FrameOutcome before;
    } cases[] = {
        {"resting", STILL},
        {"holding until the hand's next key", {.idle = true, .secondsStill = 0.7}},
        {"the hand alone at half the rate", HAND_ONLY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FramePacer pacer(0.0);
        double now = RunFrames(pacer, c.before, 40, 0.0);
        double tap = now + 0.01;  // before the slow wait is over
        ASSERT_GT(pacer.Due(), tap + 0.005);
        EXPECT_FALSE(pacer.IsDue(tap, 0.0, false));
        EXPECT_FALSE(pacer.TakeWoken());
        EXPECT_TRUE(pacer.IsDue(tap, 0.0, true));
        EXPECT_TRUE(pacer.TakeWoken()) << "its frame lasts one frame";
        EXPECT_FALSE(pacer.TakeWoken()) << "once";
        pacer.Plan(MOVING, tap);
        for (int frame = 1; frame <= 14; ++frame) {  // a hop
            EXPECT_NEAR(pacer.Due(), tap + frame * FRAME, TOLERANCE) << "frame " << frame;
            pacer.Plan(MOVING, pacer.Due());
        }
        EXPECT_FALSE(pacer.IsResting());
    }
}

// At the target rate input changes nothing: the next frame keeps its time.
TEST(FramePacer, InputAtTheTargetRateKeepsTheFramesTimes) {
    FramePacer pacer(0.0);
    double now = RunFrames(pacer, MOVING, 5, 0.0);
    EXPECT_FALSE(pacer.IsDue(now + 0.005, 0.0, true));
    EXPECT_FALSE(pacer.TakeWoken());
    EXPECT_NEAR(pacer.Due(), now + FRAME, TOLERANCE);
}

// A late frame starts the count afresh rather than rushing to catch up; a lost picture or a
// window back from being minimized draws at once.
TEST(FramePacer, ALateFrameRestartsTheCountAndRestartDrawsAtOnce) {
    FramePacer pacer(0.0);
    pacer.Plan(MOVING, 0.5);
    EXPECT_NEAR(pacer.Due(), 0.5, TOLERANCE);
    double now = RunFrames(pacer, STILL, 40, 0.5);
    EXPECT_TRUE(pacer.IsResting());
    pacer.Restart(now + 0.01);
    EXPECT_FALSE(pacer.IsResting());
    EXPECT_TRUE(pacer.IsDue(now + 0.01, 0.0, false));
}

}  // namespace
