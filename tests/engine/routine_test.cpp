/*
 * Runs coroutines on behaviours in a small world and checks when they resume and what ends them.
 * The routines write their name and the frame number to a shared log. A test starts some, runs
 * frames, and uses Take to collect what was written since the last call, so the log shows both the
 * order and the timing. RoutineCount tells whether a routine is really gone or merely silent.
 */
#include "engine/routine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/time.h"
#include "tests/engine/test_world.h"

namespace {

using engine::RoutineId;
using engine::SceneObject;
using enginetest::Log;
using enginetest::Recorder;

/// Carries routines and says nothing itself, so the log holds only what routines write.
class Host : public engine::Cloneable<Host, engine::Behaviour> {};

std::string At(const std::string& name) {
    return name + "@" + std::to_string(engine::GameTime().frameCount);
}

/// Writes "name@frame" when it starts and after each of its `waits` waits.
template <class Wait>
engine::Routine Stepper(Log& log, Wait wait, int waits, std::string name) {
    // The wait and the name are taken by value, so the coroutine keeps its own copies across
    // waits. The log is a reference and must outlive the routine. With 2 waits this writes three
    // lines.
    log.push_back(At(name));
    for (int i = 0; i < waits; ++i) {
        co_await wait;
        log.push_back(At(name));
    }
}

// About a million waits, far more than the frames a test runs, so such a routine ends only when
// something stops it.
constexpr int FOREVER = 1 << 20;

class EngineRoutines : public enginetest::EngineWorld {
protected:
    Host* MakeHost(SceneObject* parent = nullptr) {
        return Make("Host", parent)->AddComponent<Host>();
    }
};

TEST_F(EngineRoutines, StartedRoutineRunsAtOnceUpToItsFirstWait) {
    Host* host = MakeHost();
    RoutineId id = host->StartRoutine(Stepper(log, engine::NextFrame{}, 2, "step"));
    EXPECT_NE(id, 0);
    EXPECT_EQ(Take(), (Log{"step@0"}));
    EXPECT_EQ(world.RoutineCount(), 1);
    EXPECT_FALSE(world.IsIdle());
    // The second resume, in frame 2, runs off the end of the routine. The third frame shows that
    // nothing follows.
    RunFrames(3);
    EXPECT_EQ(Take(), (Log{"step@1", "step@2"}));
    EXPECT_EQ(world.RoutineCount(), 0);
    EXPECT_TRUE(world.IsIdle());
}

// Starts the inner routine while the StartRoutine call for the outer one is still under way, which
// is where two ids could get mixed up. The inner id goes out through a reference, since a routine
// has no result to return it in.
engine::Routine Outer(Log& log, Host& host, RoutineId& innerId) {
    innerId = host.StartRoutine(Stepper(log, engine::NextFrame{}, FOREVER, "inner"));
    for (;;) {
        co_await engine::NextFrame{};
        log.push_back(At("outer"));
    }
}

TEST_F(EngineRoutines, RoutineStartedInsideAnotherKeepsItsOwnId) {
    Host* host = MakeHost();
    RoutineId innerId = 0;
    RoutineId outerId = host->StartRoutine(Outer(log, *host, innerId));
    ASSERT_NE(innerId, 0);
    ASSERT_NE(outerId, 0);
    EXPECT_NE(outerId, innerId);
    // Drops the line the inner routine wrote as it started.
    Take();

    // If the ids were swapped, this would stop the inner routine and the log would show the outer
    // one instead.
    host->StopRoutine(outerId);
    RunFrames(1);
    EXPECT_EQ(Take(), (Log{"inner@1"}));
    EXPECT_EQ(world.RoutineCount(), 1);
}

TEST_F(EngineRoutines, NextFrameResumesOnceAFrameInTheOrderRoutinesStarted) {
    Host* host = MakeHost();
    host->StartRoutine(Stepper(log, engine::NextFrame{}, 2, "a"));
    host->StartRoutine(Stepper(log, engine::NextFrame{}, 2, "b"));
    RunFrames(3);
    EXPECT_EQ(Take(), (Log{"a@0", "b@0", "a@1", "b@1", "a@2", "b@2"}));
}

TEST_F(EngineRoutines, EndOfFrameResumesAfterTheOtherRoutinesOfItsFrame) {
    Recorder* clock = MakeRecorded("Clock");
    clock->react = [&](Recorder& r, std::string_view hook) {
        // The hook runs each frame, so the frame check makes sure the two routines are started
        // only once.
        if (hook != "Update" || world.time.frameCount != 1) return;
        r.StartRoutine(Stepper(log, engine::EndOfFrame{}, 2, "end"));
        r.StartRoutine(Stepper(log, engine::NextFrame{}, 1, "next"));
    };
    Take();
    RunFrames(1);
    // Both write at once when started. The end-of-frame wait is then over within the same frame,
    // which gives the second "end@1", while the other routine has to wait for frame 2.
    EXPECT_EQ(Take(), (Log{"Clock.Start", "Clock.Update", "end@1", "next@1", "end@1"}));
    RunFrames(1);
    // "end" was started first but comes last here: its kind of wait outweighs the starting order.
    EXPECT_EQ(Take(), (Log{"Clock.Update", "next@2", "end@2"}));
}

TEST_F(EngineRoutines, WaitForSecondsCountsGameSeconds) {
    struct Case {
        float timeScale;
        int frames;  // of FRAME real seconds, to make up a quarter game second
    };
    const Case cases[] = {{1.0f, 4}, {0.5f, 8}, {2.0f, 2}};
    Host* host = MakeHost();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        // Frames are of fixed real length, so at half speed the same quarter second takes 8 frames
        // where it took 4.
        world.time.timeScale = c.timeScale;
        host->StartRoutine(Stepper(log, engine::WaitForSeconds{0.25f}, 1, "wait"));
        Take();
        // Stops one frame short, to catch a wait that ends too early.
        RunFrames(c.frames - 1);
        EXPECT_TRUE(Take().empty());
        RunFrames(1);
        // Frames add up over the cases, so the expected number is read from the clock.
        EXPECT_EQ(Take(), (Log{At("wait")}));
    }
}

TEST_F(EngineRoutines, WaitForSecondsStandsStillAtTimeScaleZero) {
    Host* host = MakeHost();
    host->StartRoutine(Stepper(log, engine::WaitForSeconds{0.25f}, 1, "wait"));
    Take();
    world.time.timeScale = 0.0f;
    // The frame count goes on while game time stays at 0, so only waits measured in game seconds
    // are held up.
    RunFrames(100);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(world.time.time, 0.0);
    EXPECT_EQ(world.RoutineCount(), 1);

    world.time.timeScale = 1.0f;
    RunFrames(3);
    EXPECT_TRUE(Take().empty());
    RunFrames(1);
    // 100 frames standing still, then the 4 that make up the quarter second.
    EXPECT_EQ(Take(), (Log{"wait@104"}));
}

// Counts how often its condition is looked at. The flag and the counter are references, so the
// caller's variables must live as long as the routine.
engine::Routine Gate(Log& log, const bool& open, int& checks) {
    co_await engine::WaitUntil{[&] {
        ++checks;
        return open;
    }};
    log.push_back(At("through"));
}

TEST_F(EngineRoutines, WaitUntilChecksAtOnceThenOnceAFrame) {
    Host* host = MakeHost();
    bool open = true;
    int checks = 0;
    host->StartRoutine(Gate(log, open, checks));
    EXPECT_EQ(Take(), (Log{"through@0"})) << "an open gate does not wait";
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(world.RoutineCount(), 0);

    open = false;
    checks = 0;
    host->StartRoutine(Gate(log, open, checks));
    RunFrames(3);
    EXPECT_TRUE(Take().empty());
    // One check at the start and one in each of the three frames.
    EXPECT_EQ(checks, 1 + 3);
    open = true;
    RunFrames(2);
    EXPECT_EQ(Take(), (Log{"through@4"}));
    // The fourth frame finds the gate open and ends the routine, so the fifth adds no check.
    EXPECT_EQ(checks, 1 + 4);
}

TEST_F(EngineRoutines, RoutineEndsWhenStoppedDisabledHiddenOrDestroyed) {
    struct Case {
        const char* name;
        std::function<void(Host& host, RoutineId id)> stop;
        // How many more lines the routine writes after being stopped: 0 when it ends at once, 1
        // when it still gets its turn in the frame that destroys it.
        int ticksBeforeItEnds;  // destruction waits for the end of the frame
    };
    const Case cases[] = {
        {"StopRoutine", [](Host& h, RoutineId id) { h.StopRoutine(id); }, 0},
        {"StopAllRoutines", [](Host& h, RoutineId) { h.StopAllRoutines(); }, 0},
        {"disabled", [](Host& h, RoutineId) { h.SetEnabled(false); }, 0},
        {"disabled and enabled again",
         [](Host& h, RoutineId) {
             h.SetEnabled(false);
             // Enabling again must not bring the routine back: it ended when the behaviour was
             // disabled.
             h.SetEnabled(true);
         },
         0},
        {"object hidden", [](Host& h, RoutineId) { h.Owner()->SetActive(false); }, 0},
        {"parent hidden and shown again",
         [](Host& h, RoutineId) {
             // Hiding the parent reaches the routines of the objects under it, and showing it
             // again does not restart them.
             h.Owner()->Parent()->SetActive(false);
             h.Owner()->Parent()->SetActive(true);
         },
         0},
        {"object destroyed", [&](Host& h, RoutineId) { world.Destroy(h.Owner()); }, 1},
        {"parent destroyed", [&](Host& h, RoutineId) { world.Destroy(h.Owner()->Parent()); }, 1},
        {"behaviour destroyed", [&](Host& h, RoutineId) { world.Destroy(&h); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a parent and host of its own, because the one before may have been
        // destroyed or left hidden.
        Host* host = MakeHost(Make("Parent"));
        RoutineId id = host->StartRoutine(Stepper(log, engine::NextFrame{}, FOREVER, "tick"));
        // Lets the routine resume once, so that it is stopped while waiting in a running world and
        // not straight after its start.
        RunFrames(1);
        Take();

        c.stop(*host, id);
        RunFrames(1);
        EXPECT_EQ(Take().size(), static_cast<size_t>(c.ticksBeforeItEnds));
        EXPECT_EQ(world.RoutineCount(), 0);
        RunFrames(2);
        EXPECT_TRUE(Take().empty());
    }
}

// With waitFirst the action runs when a frame resumes the routine, otherwise inside the
// StartRoutine call itself.
engine::Routine ActsOnItself(Log& log, bool waitFirst, std::function<void()> act) {
    if (waitFirst) co_await engine::NextFrame{};
    log.push_back("before");
    // The routine is running while this ends it, so its coroutine must stay alive until the next
    // wait: the line after still uses the log reference kept in it.
    act();
    log.push_back("after");  // a routine goes on up to its next wait
    co_await engine::NextFrame{};
    log.push_back("never");
}

TEST_F(EngineRoutines, RoutineThatStopsItselfFinishesSafelyAtItsNextWait) {
    struct Case {
        const char* name;
        std::function<void(Host& host, RoutineId id)> act;
        bool onlyWhenResumed;  // its id is known only once StartRoutine returned
    };
    const Case cases[] = {
        {"disables its behaviour", [](Host& h, RoutineId) { h.SetEnabled(false); }, false},
        {"hides its object", [](Host& h, RoutineId) { h.Owner()->SetActive(false); }, false},
        {"stops all routines", [](Host& h, RoutineId) { h.StopAllRoutines(); }, false},
        {"stops itself", [](Host& h, RoutineId id) { h.StopRoutine(id); }, true},
    };
    for (const Case& c : cases) {
        for (bool waitFirst : {false, true}) {
            // At the start the id is still 0, so there is nothing yet that the routine could stop
            // itself by.
            if (c.onlyWhenResumed && !waitFirst) continue;
            SCOPED_TRACE(std::string(c.name) + (waitFirst ? ", resumed" : ", at start"));
            Host* host = MakeHost();
            RoutineId id = 0;
            id = host->StartRoutine(
                ActsOnItself(log, waitFirst, [&c, host, &id] { c.act(*host, id); }));
            RunFrames(3);
            // Three frames give the last line of the routine ample time to appear if it were
            // resumed once more.
            EXPECT_EQ(Take(), (Log{"before", "after"}));
            EXPECT_EQ(world.RoutineCount(), 0);
        }
    }
}

TEST_F(EngineRoutines, BehaviourNotActiveAndEnabledStartsNothing) {
    struct Case {
        const char* name;
        std::function<void(Host& host)> put;
    };
    const Case cases[] = {
        {"disabled", [](Host& h) { h.SetEnabled(false); }},
        {"hidden", [](Host& h) { h.Owner()->SetActive(false); }},
        {"under a hidden parent", [](Host& h) { h.Owner()->Parent()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Host* host = MakeHost(Make("Parent"));
        c.put(*host);
        // An id of 0 means nothing was started. Not even the part before the first wait runs, so
        // the log stays empty.
        EXPECT_EQ(host->StartRoutine(Stepper(log, engine::NextFrame{}, 1, "step")), 0);
        RunFrames(2);
        EXPECT_TRUE(Take().empty());
        EXPECT_EQ(world.RoutineCount(), 0);
    }
}

}  // namespace
