/*
 * Steps the fade, shrink, move and delay routines of CustomAnimation through simulated frames and
 * compares what they leave with values worked out by hand. The table tests for fades, shrinks and
 * moves pass a routine to the fixture's Run, which starts it on a Host and samples the target
 * right after the start and after each frame, so a trace fixes values, flags and length together.
 * Fades and the shrink advance by the fixed step, moves by unscaled frame time and delays by
 * scaled time. Moves of one instance share isCoroutineRunning, which makes a second move wait.
 */
#include "game/ui/custom_animation.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "tests/engine/test_world.h"

namespace {

using engine::SceneObject;
using numhop::CustomAnimation;

/// Owns the instance and starts its routines, as the HUD and the toggles do.
class Host : public engine::Cloneable<Host, engine::Behaviour> {
public:
    CustomAnimation animator;
};

/// What a routine left after one of its steps; values are exact in binary.
struct Step {
    float value = 0.0f;  ///< alpha, scale x or position x
    bool flag = false;   ///< interactable and blocks-taps, shown, or isCoroutineRunning
    bool running = false;

    bool operator==(const Step&) const = default;
    // GoogleTest finds this operator and prints a failed trace as readable steps instead of raw
    // bytes.
    friend std::ostream& operator<<(std::ostream& out, const Step& s) {
        return out << "{" << s.value << ", " << s.flag << ", " << s.running << "}";
    }
};
using Trace = std::vector<Step>;

/// A frame of 1/16 s and a fixed step of 1/16 s, so every sum below is exact.
class CustomAnimationTest : public enginetest::EngineWorld {
protected:
    CustomAnimationTest() {
        world.time.fixedDeltaTime = FRAME;
        // The routines run on an object of their own. Hiding the object that hosts a routine stops
        // it, and ScaleToZero hides its target one step before it ends.
        owner = Make("Owner")->AddComponent<Host>();
        target = Make("Target");
        RunFrames(1);  // the first step of a move reads this frame's time
    }

    /// Starts the routine, then runs frames until it has ended; one step a frame.
    Trace Run(engine::Routine routine, const std::function<Step()>& look) {
        // StartRoutine runs the routine up to its first wait at once, so the first sample already
        // shows one step: a fade from 0 by 0.25 is first seen at 0.25.
        owner->StartRoutine(std::move(routine));
        Trace trace{look()};
        // The cap of 64 samples turns a routine that never ends into a failed comparison instead
        // of an endless loop; the longest trace expected here has six steps.
        while (trace.back().running && trace.size() < 64) {
            RunFrames(1);
            trace.push_back(look());
        }
        return trace;
    }
    // Counts the routines of the whole world, so one left over from an earlier case would keep the
    // next trace from ending.
    bool Running() const { return world.RoutineCount() > 0; }

    Host* owner = nullptr;
    SceneObject* target = nullptr;
};

// A fade in tests alpha before it adds to it, so its flags turn true one step after alpha reaches
// 1, and one more step passes before the routine ends. A fade out has its flags off from its first
// step. Starting at 0.875, one step gives 1.125, since nothing holds alpha to 1.
TEST_F(CustomAnimationTest, FadesStepByTheFixedStepAndSetTheFlagsAtTheirEnds) {
    struct Case {
        std::string name;
        bool in;
        float alpha;
        float speed;
        Trace expected;
        bool reducedMotion = false;  ///< the fade cuts to its end and keeps its frames
    };
    // speed 4 × the fixed step of 1/16 moves alpha by 0.25 a step.
    const std::vector<Case> cases = {
        {"in from 0",
         true,
         0.0f,
         4.0f,
         {{0.25f, false, true},
          {0.5f, false, true},
          {0.75f, false, true},
          {1.0f, false, true},
          {1.0f, true, true},
          {1.0f, true, false}}},
        {"in already at 1", true, 1.0f, 4.0f, {{1.0f, true, true}, {1.0f, true, false}}},
        {"in is not clamped",
         true,
         0.875f,
         4.0f,
         {{1.125f, false, true}, {1.125f, true, true}, {1.125f, true, false}}},
        {"out from 1",
         false,
         1.0f,
         4.0f,
         {{0.75f, false, true},
          {0.5f, false, true},
          {0.25f, false, true},
          {0.0f, false, true},
          {0.0f, false, true},
          {0.0f, false, false}}},
        {"out already at 0", false, 0.0f, 4.0f, {{0.0f, false, true}, {0.0f, false, false}}},
        {"in from 0, cut",
         true,
         0.0f,
         4.0f,
         {{1.0f, false, true},
          {1.0f, false, true},
          {1.0f, false, true},
          {1.0f, false, true},
          {1.0f, true, true},
          {1.0f, true, false}},
         true},
        {"in is not clamped, cut",
         true,
         0.875f,
         4.0f,
         {{1.125f, false, true}, {1.125f, true, true}, {1.125f, true, false}},
         true},
        {"out from 1, cut",
         false,
         1.0f,
         4.0f,
         {{0.0f, false, true},
          {0.0f, false, true},
          {0.0f, false, true},
          {0.0f, false, true},
          {0.0f, false, true},
          {0.0f, false, false}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With reduced motion the first step writes the value the stepped fade would end at, 1.125
        // from 0.875, and the later steps just let time pass. Whatever waits for the fade
        // therefore waits equally long in both modes.
        world.reducedMotion = c.reducedMotion;
        auto* group = target->AddComponent<engine::CanvasGroup>();
        group->alpha = c.alpha;
        // The flags start opposite to where the fade leaves them.
        group->interactable = group->blocksRaycasts = !c.in;
        engine::Routine fade = c.in ? owner->animator.FadeIn(target, c.speed)
                                    : owner->animator.FadeOut(target, c.speed);
        // Step has room for one flag, so each sample also checks that the two flags of the group
        // agree.
        Trace trace = Run(std::move(fade), [&] {
            EXPECT_EQ(group->interactable, group->blocksRaycasts);
            return Step{group->alpha, group->interactable, Running()};
        });
        EXPECT_EQ(trace, c.expected);
        // A fade out to 0 leaves the object active, unlike ScaleToZero.
        EXPECT_TRUE(target->IsActiveSelf());
        // The next case adds a group of its own to the same target, so this one has to be gone by
        // then; the frame that follows lets the removal happen.
        world.Destroy(group);
        RunFrames(1);
    }
}

// A step takes 100 × the fixed step off each axis, and once x is at or below 0 the whole scale
// becomes zero: 1 - 2 = -1 is stored as 0. The next step hides the object and the one after ends
// the routine. From (3, 1, 1) y and z stand at -1 for one step because x is still 1. With x at 0
// from the start nothing is subtracted, so y and z keep their 1.
TEST_F(CustomAnimationTest, ShrinkTestsOnlyXAndHidesTheObjectAStepLater) {
    struct Case {
        std::string name;
        glm::vec3 scale;
        Trace expected;  ///< scale x, shown
        std::vector<glm::vec3> scales;
    };
    // A fixed step of 0.02 takes 2 off each axis a step.
    const glm::vec3 zero(0.0f);
    const std::vector<Case> cases = {
        {"scale 1",
         glm::vec3(1.0f),
         {{0.0f, true, true}, {0.0f, false, true}, {0.0f, false, false}},
         {zero, zero, zero}},
        {"y and z pass below 0 while x is positive",
         {3.0f, 1.0f, 1.0f},
         {{1.0f, true, true}, {0.0f, true, true}, {0.0f, false, true}, {0.0f, false, false}},
         {{1.0f, -1.0f, -1.0f}, zero, zero, zero}},
        {"x already 0",
         {0.0f, 1.0f, 1.0f},
         {{0.0f, false, true}, {0.0f, false, false}},
         {{0.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 1.0f}}},
    };
    world.time.fixedDeltaTime = 0.02f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A finished shrink leaves the object hidden, so it has to be shown again for the next
        // case.
        target->SetActive(true);
        target->transform.localScale = c.scale;
        std::vector<glm::vec3> scales;
        Trace trace = Run(owner->animator.ScaleToZero(target), [&] {
            scales.push_back(target->transform.localScale);
            return Step{target->transform.localScale.x, target->IsActiveSelf(), Running()};
        });
        EXPECT_EQ(trace, c.expected);
        EXPECT_EQ(scales, c.scales);
    }
}

// A step ends the move if the target is within 0.1, and otherwise lerps by speed × unscaled frame
// time. At 0.875 the distance of 0.125 is still too large; at 0.9375 it is 0.0625, so the move
// ends there without snapping to 1. The lerp factor is held to 1: 32 / 16 = 2 arrives at 1 and
// does not overshoot.
TEST_F(CustomAnimationTest, MoveEasesByUnscaledTimeUntilWithinATenth) {
    struct Case {
        std::string name;
        float from;
        float speed;
        float timeScale;
        Trace expected;  ///< position x, isCoroutineRunning
    };
    // Toward x = 1; speed 8 × the frame of 1/16 takes half the way a step.
    const Trace halfWay = {{0.5f, true, true},
                           {0.75f, true, true},
                           {0.875f, true, true},
                           {0.9375f, true, true},
                           {0.9375f, false, false}};
    const std::vector<Case> cases = {
        {"eases and stops short", 0.0f, 8.0f, 1.0f, halfWay},
        {"runs at time scale 0", 0.0f, 8.0f, 0.0f, halfWay},
        {"already within 0.1", 0.9375f, 8.0f, 1.0f, {{0.9375f, false, false}}},
        {"t of 1 or more arrives in one step",
         0.0f,
         32.0f,
         1.0f,
         {{1.0f, true, true}, {1.0f, false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.time.timeScale = c.timeScale;
        target->transform.localPosition = {c.from, 0.0f, 0.0f};
        Trace trace =
            Run(owner->animator.MoveObjectLerpAnimation(target, {1.0f, 0.0f, 0.0f}, c.speed), [&] {
                return Step{target->transform.localPosition.x, owner->animator.isCoroutineRunning,
                            Running()};
            });
        EXPECT_EQ(trace, c.expected);
    }
}

TEST_F(CustomAnimationTest, SecondMoveOfAnInstanceWaitsForTheFirstThenEasesFromThere) {
    CustomAnimation& animator = owner->animator;
    owner->StartRoutine(animator.MoveObjectLerpAnimation(target, {1.0f, 0.0f, 0.0f}, 8.0f));
    // This move starts in the same frame but must not pull the target back while the first one
    // runs. Afterwards it halves 0.9375 toward 0. The third result, 0.1171875, is still outside
    // 0.1, so a fourth step follows, and the repeated last value is the step that ends the move.
    owner->StartRoutine(animator.MoveObjectLerpAnimation(target, {0.0f, 0.0f, 0.0f}, 8.0f));
    std::vector<float> xs{target->transform.localPosition.x};
    while (Running() && xs.size() < 64) {
        RunFrames(1);
        xs.push_back(target->transform.localPosition.x);
    }
    // The first ends in step 4, and the second takes its first step in the same frame.
    EXPECT_EQ(xs, (std::vector<float>{0.5f, 0.75f, 0.875f, 0.9375f, 0.46875f, 0.234375f, 0.1171875f,
                                      0.05859375f, 0.05859375f}));
    EXPECT_FALSE(animator.isCoroutineRunning);
}

TEST_F(CustomAnimationTest, MoveStoppedWithItsOwnerHiddenLetsLaterMovesRun) {
    owner->StartRoutine(owner->animator.MoveObjectLerpAnimation(target, glm::vec3(1.0f), 8.0f));
    RunFrames(1);
    // Hiding the owner stops the routine part-way, before the move reaches its own end. The flag
    // has to go false all the same, or later moves would wait for one that no longer runs.
    owner->Owner()->SetActive(false);
    EXPECT_FALSE(owner->animator.isCoroutineRunning);

    owner->Owner()->SetActive(true);
    // The stopped move left x at 0.75. The new one takes its first step inside StartRoutine, to
    // 0.375, so no frame is needed before the comparison.
    float before = target->transform.localPosition.x;
    owner->StartRoutine(owner->animator.MoveObjectLerpAnimation(target, glm::vec3(0.0f), 8.0f));
    EXPECT_LT(target->transform.localPosition.x, before);
}

TEST_F(CustomAnimationTest, DelayedRoutinesWaitInGameSeconds) {
    struct Case {
        std::string name;
        // Puts the target in the state opposite to `done` before it builds the routine, so `done`
        // cannot hold until the delay has acted.
        std::function<engine::Routine(CustomAnimation&, float delay)> make;
        std::function<bool()> done;
    };
    auto* button = target->AddComponent<engine::Button>();
    const std::vector<Case> cases = {
        {"disable",
         [&](CustomAnimation& a, float delay) {
             target->SetActive(true);
             return a.DelayedGameObjectDisable(target, delay);
         },
         [&] { return !target->IsActiveSelf(); }},
        {"enable",
         [&](CustomAnimation& a, float delay) {
             target->SetActive(false);
             return a.DelayedGameObjectEnable(target, delay);
         },
         [&] { return target->IsActiveSelf(); }},
        {"button",
         [&](CustomAnimation& a, float delay) {
             button->interactable = true;
             return a.DelayedButtonInteractable(button, delay, false);
         },
         [&] { return !button->interactable; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sixteen frames are a full unscaled second, four times the delay of 4/16 s, yet at time
        // scale 0 none of it counts. At scale 1 three frames give 3/16 s, which is too little, and
        // the fourth completes the delay.
        world.time.timeScale = 0.0f;
        owner->StartRoutine(c.make(owner->animator, 4 * FRAME));
        RunFrames(16);
        EXPECT_FALSE(c.done());
        world.time.timeScale = 1.0f;
        RunFrames(3);
        EXPECT_FALSE(c.done());
        RunFrames(1);
        EXPECT_TRUE(c.done());
        EXPECT_FALSE(Running());
    }
}

TEST_F(CustomAnimationTest, RoutineWhoseObjectIsGoneEndsAtItsNextStep) {
    target->AddComponent<engine::CanvasGroup>()->alpha = 0.0f;
    // At speed 1 the fade needs 16 steps and the move is far from 9, so neither could finish by
    // itself in two frames. The target goes at the end of the first frame, and in the second both
    // routines find it gone and end.
    owner->StartRoutine(owner->animator.FadeIn(target, 1.0f));
    owner->StartRoutine(owner->animator.MoveObjectLerpAnimation(target, glm::vec3(9.0f), 1.0f));
    world.Destroy(target);
    RunFrames(2);
    EXPECT_FALSE(Running());
    EXPECT_FALSE(owner->animator.isCoroutineRunning);
}

}  // namespace
