/*
 * Drives an Animation component through a small engine world and checks what it writes to
 * transforms and group alphas. Clips are built in code as tracks of timed keys, each track naming
 * its target by a child path, with the empty path for the object itself. The clip tests call
 * Sample and SampleCut directly. Most others load a scene whose registered function builds a hero,
 * arm and hand and sets up the Animation, then step the world by a known time and compare poses.
 * The fixture's object pointers are null until that function has run, so loading comes first.
 */
#include "engine/animation.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui/canvas_group.h"

namespace {

using engine::Animation;
using engine::AnimationClip;
using engine::AnimationClipRef;
using engine::AnimationKey;
using engine::AnimationProperty;
using engine::AnimationTrack;
using engine::SceneObject;

// Thirty of these frames make half a second, so most tests expect a time of 0.5 after
// RunFrames(30).
constexpr float kFrame = 1.0f / 60.0f;

// Positions and scales use three components; the fourth is filled with zero.
AnimationKey Key(float time, glm::vec3 value) { return {time, glm::vec4(value, 0.0f)}; }

// The key stores x, y, z, w, while the glm::quat constructor takes w first. Code that turns a
// sampled vector back into a quaternion has to swap the order again, as the slerp test does.
AnimationKey RotationKey(float time, glm::quat q) { return {time, {q.x, q.y, q.z, q.w}}; }

glm::quat AboutZ(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
}

AnimationClipRef MakeClip(std::string name, float length, bool loop,
                          std::vector<AnimationTrack> tracks) {
    // The clip is held by a shared pointer, so one clip can be given to several Animations, as the
    // "wave" clip is below.
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
    clip->tracks = std::move(tracks);
    return clip;
}

// Moves the arm from x = 0 to x = 10 over a second.
AnimationClipRef Slide(bool loop = false, std::string name = "slide") {
    // The motion is linear, so x is ten times the clip time: 0.5 s gives 5 and 0.75 s gives 7.5.
    return MakeClip(
        std::move(name), 1.0f, loop,
        {{"Arm", AnimationProperty::LocalPosition, {Key(0, {0, 0, 0}), Key(1, {10, 0, 0})}}});
}

::testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    // The tolerance holds for each axis by itself, not for the distance. A NaN component fails,
    // because its comparison is false.
    if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec3(tolerance))))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

TEST(AnimationClipTest, InterpolatesLinearlyAndHoldsAtTheEnds) {
    AnimationClip clip;
    // The first key is at 1 rather than 0, so that times before it can be tried. The path stays
    // empty because Sample is handed the track and needs no object.
    AnimationTrack track{"",
                         AnimationProperty::LocalPosition,
                         {Key(1, {0, 0, 0}), Key(2, {10, 20, 0}), Key(4, {10, 0, -8})}};
    struct Case {
        float time;
        glm::vec3 expected;
    };
    // At 3.0 the time is halfway from the key at 2 to the key at 4, so y goes from 20 to 10 and z
    // from 0 to -4. At 3.5 it is three quarters of the way, giving 5 and -6. Times outside 1 to 4
    // take the nearest end key.
    const Case cases[] = {
        {-1.0f, {0, 0, 0}},  {0.0f, {0, 0, 0}},   {1.0f, {0, 0, 0}},
        {1.5f, {5, 10, 0}},  {2.0f, {10, 20, 0}}, {3.0f, {10, 10, -4}},
        {3.5f, {10, 5, -6}}, {4.0f, {10, 0, -8}}, {9.0f, {10, 0, -8}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(glm::vec3(clip.Sample(track, c.time)), c.expected)) << "at " << c.time;
}

// With reduced motion a fade has no value between its keys: just past a key it is the next.
TEST(AnimationClipTest, SampleCutTakesTheNextKeyFromJustPastEachKey) {
    AnimationClip clip;
    AnimationTrack track{"",
                         AnimationProperty::GroupAlpha,
                         {Key(1, {1, 0, 0}), Key(2, {0, 0, 0}), Key(4, {0.5f, 0, 0})}};
    // Exactly on a key its own value still counts: 1.0 gives 1, while 1.01 already gives the 0 of
    // the key at 2. Past the last key its value is held.
    const struct {
        float time;
        float expected;
    } cases[] = {{-1.0f, 1}, {1.0f, 1}, {1.01f, 0}, {2.0f, 0}, {2.01f, 0.5f}, {9.0f, 0.5f}};
    // Exact comparison is right here, since a cut returns a key's value and blends nothing.
    for (const auto& c : cases)
        EXPECT_EQ(clip.SampleCut(track, c.time).x, c.expected) << "at " << c.time;
}

TEST(AnimationClipTest, SlerpsRotationTheShortWay) {
    AnimationClip clip;
    struct Case {
        glm::quat to;
        float time;
        float expectedDegrees;
    };
    // The negated key is the same turn; a straight blend would also be shorter than 1 and,
    // at a quarter of 120 degrees, land short of 30.
    const Case cases[] = {
        {AboutZ(90), 0.5f, 45.0f},
        {-AboutZ(90), 0.5f, 45.0f},
        {AboutZ(120), 0.25f, 30.0f},
    };
    for (const Case& c : cases) {
        // The first key is no turn at all, so the expected angle is the fraction of the way times
        // the angle of the second key.
        AnimationTrack track{"",
                             AnimationProperty::LocalRotation,
                             {RotationKey(0, glm::quat(1, 0, 0, 0)), RotationKey(1, c.to)}};
        glm::vec4 v = clip.Sample(track, c.time);
        glm::quat q(v.w, v.x, v.y, v.z);
        // At a quarter of the way to 120 degrees a straight blend gives w = 0.875 and z = 0.217: a
        // length of about 0.90 and a turn of about 27.8 degrees. The length check and the
        // direction check would each fail on it.
        EXPECT_NEAR(glm::length(v), 1.0f, 1e-5f);
        float expected = glm::radians(c.expectedDegrees);
        // Turning the x axis compares the rotations themselves, so a result with all signs flipped
        // passes too.
        EXPECT_TRUE(Near(q * glm::vec3(1, 0, 0), {std::cos(expected), std::sin(expected), 0}))
            << "towards " << c.expectedDegrees;
    }
}

// Gives each test its own engine and the pointers into the scene it loads. The scene owns the
// objects; the fixture just points at them and must not delete them.
class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() { engine::SetLogEcho(false); }

    // A hero with an arm that holds a hand; `setup` fills the hero's Animation before the
    // scene's hooks run.
    void Load(std::function<void(Animation&)> setup) {
        // The scene has to be registered under index 0 before it can be loaded. Loading is
        // immediate, so a test may use the pointers as soon as Load returns.
        Register(std::move(setup));
        world.scenes.LoadSceneNow(0);
    }
    void Register(std::function<void(Animation&)> setup) {
        // The function runs at load time, possibly after Register has returned, so it keeps its
        // own copy of the setup. A setup that captures a test's locals by reference needs those
        // locals alive until the scene has loaded.
        world.scenes.Register(0, "T", [this, setup](engine::Scene& scene) {
            hero = scene.CreateObject("Hero");
            arm = hero->CreateChild("Arm");
            hand = arm->CreateChild("Hand");
            animation = hero->AddComponent<Animation>();
            // Runs last, when all four pointers are set, so a setup can also add components to the
            // hero or the arm.
            setup(*animation);
        });
    }
    void RunFrames(int count, float seconds = kFrame) {
        for (int i = 0; i < count; ++i) world.RunFrame(seconds);
    }
    // Frames are at most a tenth of a second long.
    void Advance(float seconds) {
        // Cuts the time into frames of 0.05 s with the remainder in the last one: 0.12 becomes
        // 0.05, 0.05 and 0.02. The small threshold keeps a rounding remainder from adding one more
        // tiny frame.
        for (; seconds > 1e-6f; seconds -= 0.05f) world.RunFrame(std::min(seconds, 0.05f));
    }
    glm::vec3 ArmPosition() const { return arm->transform.localPosition; }

    engine::Engine world;
    SceneObject* hero = nullptr;
    SceneObject* arm = nullptr;
    SceneObject* hand = nullptr;
    Animation* animation = nullptr;
};

TEST_F(AnimationTest, PlaysClipsByNameAndRefusesUnknownOnes) {
    AnimationClipRef idle =
        MakeClip("idle", 1.0f, true, {{"Arm", AnimationProperty::LocalScale, {Key(0, {2, 2, 2})}}});
    AnimationClipRef jump = MakeClip(
        "jump-clip", 1.0f, false, {{"Arm", AnimationProperty::LocalPosition, {Key(0, {0, 3, 0})}}});
    // The default clip and the added clip are both reachable by name, the first under its own name
    // and the second under the name given to AddClip. Automatic play is off so that the first Play
    // call starts from nothing.
    Load([&](Animation& a) {
        a.playAutomatically = false;
        a.clip = idle;
        a.AddClip(jump, "jump");
    });

    EXPECT_TRUE(animation->Play("jump"));
    EXPECT_EQ(animation->CurrentClip(), jump.get());
    // No frame has run since Play, so Play itself must write the start pose.
    EXPECT_TRUE(Near(ArmPosition(), {0, 3, 0}));

    EXPECT_FALSE(animation->Play("jump-clip"));  // registered under another name
    EXPECT_FALSE(animation->Play("run"));
    // A refused name changes nothing: the jump clip stays current and goes on playing.
    EXPECT_EQ(animation->CurrentClip(), jump.get());
    EXPECT_TRUE(animation->IsPlaying());

    EXPECT_TRUE(animation->Play("idle"));
    EXPECT_EQ(animation->CurrentClip(), idle.get());
    EXPECT_TRUE(Near(arm->transform.localScale, {2, 2, 2}));
}

TEST_F(AnimationTest, PlaysTheDefaultClipWhenEnabledIfAskedTo) {
    Load([](Animation&) {});  // no clip: nothing to play
    EXPECT_FALSE(animation->IsPlaying());
    // Without a default clip, Play has nothing to start and reports that by returning false.
    EXPECT_FALSE(animation->Play());

    AnimationClipRef wave = MakeClip(
        "wave", 1.0f, false,
        {{"Arm", AnimationProperty::LocalPosition, {Key(0, {4, 0, 0}), Key(1, {5, 0, 0})}}});
    for (bool automatic : {true, false}) {
        SCOPED_TRACE(automatic);
        SceneObject* dancer = world.CreateObject("Dancer");
        SceneObject* limb = dancer->CreateChild("Arm");
        // The object is inactive while the component is added and filled in. Enabling then happens
        // at SetActive(true), with the clip and the flag already in place.
        dancer->SetActive(false);
        auto* a = dancer->AddComponent<Animation>();
        a->playAutomatically = automatic;
        a->clip = wave;
        dancer->SetActive(true);

        // No frame runs in between, so enabling alone decides whether the clip plays and whether
        // the arm jumps to x = 4.
        EXPECT_EQ(a->IsPlaying(), automatic);
        EXPECT_TRUE(
            Near(limb->transform.localPosition, automatic ? glm::vec3(4, 0, 0) : glm::vec3(0)));
        // The flag governs the automatic start and nothing else; an explicit Play works in both
        // rounds.
        EXPECT_TRUE(a->Play());
        EXPECT_EQ(a->CurrentClip(), wave.get());
        EXPECT_TRUE(a->Play("wave"));  // the default clip answers to its own name
    }
}

TEST_F(AnimationTest, TheFrameAClipStartsInShowsItsStartPose) {
    // Register is used without Load because the scene has to be loaded from inside a frame.
    Register([](Animation& a) { a.clip = Slide(); });
    world.scenes.LoadSceneAsync(0);
    world.RunFrame(kFrame);  // loads the scene, which starts the clip

    EXPECT_TRUE(animation->IsPlaying());
    // The length of the loading frame must not count towards the clip. If it did, the 30 frames
    // below would end at 31/60 s, with the arm near 5.17 instead of 5.
    EXPECT_FLOAT_EQ(animation->CurrentTime(), 0.0f);
    EXPECT_TRUE(Near(ArmPosition(), {0, 0, 0}));

    RunFrames(30);
    EXPECT_NEAR(animation->CurrentTime(), 0.5f, 1e-4f);
    EXPECT_TRUE(Near(ArmPosition(), {5, 0, 0}));
}

TEST_F(AnimationTest, StopKeepsThePoseAndRewindStartsOver) {
    Load([](Animation& a) { a.clip = Slide(); });
    RunFrames(30);
    // Stopping keeps both the time and the pose, so ten more frames leave the arm at 5.
    animation->Stop();
    RunFrames(10);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_NEAR(animation->CurrentTime(), 0.5f, 1e-4f);
    EXPECT_TRUE(Near(ArmPosition(), {5, 0, 0}));

    animation->Play();
    RunFrames(30);
    // Rewind resets the time and writes the start pose at once, without waiting for a frame, and
    // leaves the clip playing. The six frames after it are 0.1 s, which puts the arm at x = 1.
    animation->Rewind();
    EXPECT_TRUE(animation->IsPlaying());
    EXPECT_FLOAT_EQ(animation->CurrentTime(), 0.0f);
    EXPECT_TRUE(Near(ArmPosition(), {0, 0, 0}));
    RunFrames(6);
    EXPECT_TRUE(Near(ArmPosition(), {1, 0, 0}));
}

TEST_F(AnimationTest, SampleAppliesTheCurrentTimeWithoutAdvancing) {
    Load([](Animation& a) {
        a.playAutomatically = false;
        a.clip = MakeClip(
            "pose", 1.0f, false,
            {{"Arm", AnimationProperty::LocalPosition, {Key(0, {1, 2, 3}), Key(1, {9, 9, 9})}}});
    });
    // Moves the arm to a place the clip does not contain, so that a Sample that wrote nothing
    // would show.
    arm->transform.localPosition = {7, 7, 7};
    animation->Sample();  // nothing played yet: the default clip's start
    EXPECT_TRUE(Near(ArmPosition(), {1, 2, 3}));
    EXPECT_FALSE(animation->IsPlaying());
    // Sampling the default clip neither starts it nor makes it the current one.
    EXPECT_EQ(animation->CurrentClip(), nullptr);

    animation->Play();
    RunFrames(30);
    animation->Stop();
    arm->transform.localPosition = {7, 7, 7};
    // Halfway between the keys is (5, 5.5, 6). The three frames after it show that a stopped clip
    // does not move on from the sampled pose.
    animation->Sample();
    RunFrames(3);
    EXPECT_TRUE(Near(ArmPosition(), {5, 5.5f, 6}));
    EXPECT_NEAR(animation->CurrentTime(), 0.5f, 1e-4f);
}

TEST_F(AnimationTest, LoopingClipWraps) {
    Load([](Animation& a) { a.clip = Slide(/*loop=*/true); });
    RunFrames(90);
    EXPECT_TRUE(animation->IsPlaying());
    // 90 frames are 1.5 s, which wraps to 0.5 in a clip of one second. The arm moves 10 units a
    // second, so a time error of 1e-3 allows an error of 1e-2 in x.
    EXPECT_NEAR(animation->CurrentTime(), 0.5f, 1e-3f);
    EXPECT_TRUE(Near(ArmPosition(), {5, 0, 0}, 1e-2f));
    EXPECT_TRUE(world.IsIdle());  // a loop is never work to wait for
}

TEST_F(AnimationTest, ClipEndsOnItsLastKeysAndStops) {
    Load([](Animation& a) { a.clip = Slide(); });
    RunFrames(9, 0.1f);
    EXPECT_TRUE(animation->IsPlaying());
    // At 0.9 s a clip that will end by itself counts as pending work, unlike a loop.
    EXPECT_FALSE(world.IsIdle());

    RunFrames(2, 0.1f);  // runs past the end
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_TRUE(world.IsIdle());
    // The frames add up to 1.1 s, but the time is held at the clip's length and the arm gets
    // exactly the last key's value.
    EXPECT_FLOAT_EQ(animation->CurrentTime(), 1.0f);
    EXPECT_EQ(ArmPosition(), glm::vec3(10, 0, 0));

    // A clip that has ended lets go of its targets, so a position set by other code survives the
    // next frames.
    arm->transform.localPosition = {-1, 0, 0};
    RunFrames(3);
    EXPECT_EQ(ArmPosition(), glm::vec3(-1, 0, 0));
}

TEST_F(AnimationTest, TimeScaleZeroFreezesIt) {
    Load([](Animation& a) { a.clip = Slide(); });
    RunFrames(30);
    world.time.timeScale = 0.0f;
    // Frames still run, but with a time scale of 0 they add no clip time. Then 15 frames at normal
    // scale add 0.25 s to the kept 0.5 s, which gives x = 7.5.
    RunFrames(30);
    EXPECT_NEAR(animation->CurrentTime(), 0.5f, 1e-4f);
    EXPECT_TRUE(Near(ArmPosition(), {5, 0, 0}));

    world.time.timeScale = 1.0f;
    RunFrames(15);
    EXPECT_TRUE(Near(ArmPosition(), {7.5f, 0, 0}));
}

TEST_F(AnimationTest, DisabledAnimationAppliesNothing) {
    Load([](Animation& a) {
        // With automatic play on, enabling can start the default clip. It is off here so that
        // enabling again shows the kept time.
        a.playAutomatically = false;
        a.clip = Slide();
    });
    animation->Play();
    RunFrames(30);
    animation->SetEnabled(false);
    arm->transform.localPosition = {-1, 0, 0};
    RunFrames(10);
    // While disabled, neither the frames nor an explicit Sample may write to the arm, and the clip
    // time stands still.
    animation->Sample();
    EXPECT_EQ(ArmPosition(), glm::vec3(-1, 0, 0));
    EXPECT_NEAR(animation->CurrentTime(), 0.5f, 1e-4f);

    animation->SetEnabled(true);  // picks up where it was
    // Enabling writes the pose of the kept time at once, replacing the -1 set above.
    EXPECT_TRUE(Near(ArmPosition(), {5, 0, 0}));
}

TEST_F(AnimationTest, TracksToMissingChildrenAreSkipped) {
    Load([](Animation& a) {
        // Two paths lead to no object, one of them below an arm that does exist, and the last
        // track has a target but no keys. The hand's track sits among them to show that skipping
        // one track does not stop the others.
        a.clip = MakeClip(
            "reach", 1.0f, false,
            {{"Ghost", AnimationProperty::LocalPosition, {Key(0, {1, 1, 1})}},
             {"Arm/Missing", AnimationProperty::LocalScale, {Key(0, {3, 3, 3})}},
             {"Arm/Hand", AnimationProperty::LocalPosition, {Key(0, {0, 0, 0}), Key(1, {0, 6, 0})}},
             {"", AnimationProperty::LocalScale, {}}});
    });
    RunFrames(30);
    EXPECT_TRUE(Near(hand->transform.localPosition, {0, 3, 0}));
    EXPECT_EQ(arm->transform.localScale, glm::vec3(1));
    // A track without keys leaves the value as it was; it does not write zeros.
    EXPECT_EQ(hero->transform.localScale, glm::vec3(1));

    // The target goes away while its track is playing. The clip must stop writing to it and still
    // run to its end.
    engine::Destroy(hand);
    RunFrames(60);
    EXPECT_FALSE(animation->IsPlaying());
}

TEST_F(AnimationTest, FadesTheGroupAlphaOfItsObjectAndOfChildren) {
    // Group alpha is read from the first component of the key; the other three are left at zero.
    auto alpha = [](float time, float value) { return AnimationKey{time, {value, 0, 0, 0}}; };
    engine::CanvasGroup* heroGroup = nullptr;
    engine::CanvasGroup* armGroup = nullptr;
    Load([&](Animation& a) {
        // The groups are added before the scene's hooks run, so the start pose can already reach
        // them.
        heroGroup = hero->AddComponent<engine::CanvasGroup>();
        armGroup = arm->AddComponent<engine::CanvasGroup>();
        a.clip = MakeClip("fade", 1.0f, false,
                          {{"", AnimationProperty::GroupAlpha, {alpha(0, 0), alpha(1, 0.8f)}},
                           {"Arm", AnimationProperty::GroupAlpha, {alpha(0, 1), alpha(1, 0)}},
                           {"Arm/Hand", AnimationProperty::GroupAlpha, {alpha(0, 1)}}});
    });
    EXPECT_FLOAT_EQ(armGroup->alpha, 1.0f);  // the start pose shows at once
    RunFrames(30);
    // Half of the way from 0 to 0.8 is 0.4 for the hero; the arm goes from 1 down to 0.5 in the
    // same time.
    EXPECT_NEAR(heroGroup->alpha, 0.4f, 1e-4f);
    EXPECT_NEAR(armGroup->alpha, 0.5f, 1e-4f);
    // One frame more than the 30 that are left, so that rounding in the summed frame times cannot
    // leave the clip just short of its end.
    RunFrames(31);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_FLOAT_EQ(heroGroup->alpha, 0.8f);
    EXPECT_FLOAT_EQ(armGroup->alpha, 0.0f);
    EXPECT_EQ(hand->GetComponent<engine::CanvasGroup>(),
              nullptr);  // a hand without a group is left be
    // The alpha track for the hand has nowhere to go, and its value must not end up in another
    // property.
    EXPECT_EQ(hand->transform.localPosition, glm::vec3(0));
}

// Reduced motion: the fade shows its end from its first frame of time on, and still lasts
// its whole length; other tracks keep moving.
TEST_F(AnimationTest, WithReducedMotionAFadeCutsAndKeepsItsLength) {
    // Set before loading, so that the clip starts with reduced motion already on.
    world.reducedMotion = true;
    auto alpha = [](float time, float value) { return AnimationKey{time, {value, 0, 0, 0}}; };
    engine::CanvasGroup* group = nullptr;
    Load([&](Animation& a) {
        group = hero->AddComponent<engine::CanvasGroup>();
        a.clip = MakeClip(
            "fade", 1.0f, false,
            {{"", AnimationProperty::GroupAlpha, {alpha(0, 1), alpha(1, 0)}},
             {"Arm", AnimationProperty::LocalPosition, {Key(0, {0, 0, 0}), Key(1, {10, 0, 0})}}});
    });
    EXPECT_EQ(group->alpha, 1.0f);  // the start pose shows at once
    RunFrames(1);
    // A normal fade would be at about 0.983 after one frame; the cut is already at the last key's
    // 0.
    EXPECT_EQ(group->alpha, 0.0f);
    RunFrames(29);
    EXPECT_EQ(group->alpha, 0.0f);
    // The position track still blends between its keys, and the clip is still playing halfway
    // through although the fade looks finished.
    EXPECT_TRUE(Near(ArmPosition(), {5, 0, 0}));
    EXPECT_TRUE(animation->IsPlaying());
    RunFrames(31);
    EXPECT_FALSE(animation->IsPlaying());
}

TEST_F(AnimationTest, CopyKeepsItsClipsAndAnimatesOnlyItself) {
    SceneObject* original = nullptr;
    world.scenes.Register(0, "T", [&](engine::Scene& scene) {
        original = scene.CreateTemplate("Hero");
        original->CreateChild("Arm");
        auto* a = original->AddComponent<Animation>();
        a->playAutomatically = false;
        // The name given here differs from the clip's own, so playing "wave" on a copy shows that
        // the registered names are copied too.
        a->AddClip(Slide(false, "slide"), "wave");
    });
    world.scenes.LoadSceneNow(0);

    SceneObject* first = engine::Instantiate(*original, nullptr);
    SceneObject* second = engine::Instantiate(*original, nullptr);
    auto* firstAnimation = first->GetComponent<Animation>();
    ASSERT_TRUE(firstAnimation->Play("wave"));
    RunFrames(30);

    EXPECT_TRUE(Near(first->GetChild(0)->transform.localPosition, {5, 0, 0}));
    // Each copy finds its own child named Arm. Playing one leaves the arms of the other copy and
    // of the template where they were.
    EXPECT_EQ(second->GetChild(0)->transform.localPosition, glm::vec3(0));
    EXPECT_EQ(original->GetChild(0)->transform.localPosition, glm::vec3(0));
    EXPECT_FALSE(second->GetComponent<Animation>()->IsPlaying());

    // A copy of a playing object starts with nothing playing, from its own start.
    SceneObject* third = engine::Instantiate(*first, nullptr);
    auto* thirdAnimation = third->GetComponent<Animation>();
    EXPECT_FALSE(thirdAnimation->IsPlaying());
    EXPECT_EQ(thirdAnimation->CurrentClip(), nullptr);
    EXPECT_TRUE(thirdAnimation->Play("wave"));
    // The third copy plays from time 0 while the first stays at 0.5 s, so the two share neither
    // time nor targets.
    EXPECT_TRUE(Near(third->GetChild(0)->transform.localPosition, {0, 0, 0}));
    EXPECT_TRUE(Near(first->GetChild(0)->transform.localPosition, {5, 0, 0}));
}

}  // namespace

// A tap that rests: the arm goes out and back in the first 0.4 s of a 1.2 s loop, and a
// second track holds still until it moves at 0.9 s.
AnimationClipRef TapAndRest() {
    // Between 0.4 and 1.2 the arm's keys are equal. The hand holds its first key's value before
    // 0.5 and its last key's value after 1.0, so it jumps back when the loop wraps.
    return MakeClip("tap", 1.2f, /*loop=*/true,
                    {{"Arm",
                      AnimationProperty::LocalPosition,
                      {Key(0.0f, {0, 0, 0}), Key(0.2f, {1, 0, 0}), Key(0.3f, {1, 0, 0}),
                       Key(0.4f, {0, 0, 0}), Key(1.2f, {0, 0, 0})}},
                     {"Arm/Hand",
                      AnimationProperty::LocalScale,
                      {Key(0.5f, {1, 1, 1}), Key(0.9f, {1, 1, 1}), Key(1.0f, {2, 2, 2})}}});
}

TEST_F(AnimationTest, SecondsStillReachTheNextKeyThatChangesAValue) {
    Load([](Animation& a) {
        a.clip = TapAndRest();
        a.playAutomatically = false;
    });
    // Infinity means that this component sets no limit on how long the picture stays the same.
    EXPECT_EQ(animation->SecondsStill(), std::numeric_limits<float>::infinity());  // not playing

    // The answer is the shortest wait over both tracks and the wrap. At 0.25 the arm's hold ends
    // at 0.3, leaving 0.05. At 0.45 the arm is still until 1.2, but the hand moves at 0.9, leaving
    // 0.45. At 1.1 both tracks are still and the wrap at 1.2 leaves 0.1.
    struct Case {
        float time;
        float still;
    };
    // Between keys that differ nothing is still; on a hold (equal keys), until its last key;
    // the wrap counts as a change, even when the values on both sides of it are equal.
    const Case cases[] = {
        {0.0f, 0.0f},   {0.1f, 0.0f}, {0.25f, 0.05f}, {0.35f, 0.0f},
        {0.45f, 0.45f}, {0.8f, 0.1f}, {0.95f, 0.0f},  {1.1f, 0.1f},
    };
    animation->Play();
    for (const Case& c : cases) {
        // Each case starts again from 0, so its time does not depend on the case before it.
        animation->Rewind();
        world.RunFrame(0.0f);  // the start frame does not advance
        Advance(c.time);
        // Stops the test if the clip is not where the case needs it; the wait measured next would
        // mean nothing.
        ASSERT_NEAR(animation->CurrentTime(), c.time, 1e-4f);
        EXPECT_NEAR(animation->SecondsStill(), c.still, 1e-4f) << "at " << c.time;
    }
}

// Never finishes and changes nothing, so its presence alone is what a test sees when it starts
// one.
engine::Routine WaitForever() {
    co_await engine::WaitUntil{[] { return false; }};
}

TEST_F(AnimationTest, TheWorldIsStillInRealSecondsUntilAnAnimationMoves) {
    Load([](Animation& a) { a.clip = TapAndRest(); });
    world.RunFrame(0.0f);
    Advance(0.6f);
    // At 0.6 s the arm rests until the wrap at 1.2, so the hand's move is the nearest change.
    EXPECT_NEAR(world.SecondsStill(), 0.3, 1e-4);  // the hand moves at 0.9 s

    world.time.timeScale = 2.0f;  // game time runs twice as fast
    // The wait is turned from game time into real time: 0.3 s at double speed is over in 0.15 s.
    EXPECT_NEAR(world.SecondsStill(), 0.15, 1e-4);
    world.time.timeScale = 0.0f;  // stopped, so only real-time work could change anything
    // The answer is 0, not the infinite wait that dividing by the time scale would give.
    EXPECT_EQ(world.SecondsStill(), 0.0);

    world.time.timeScale = 1.0f;
    hand->AddComponent<Animation>();
    EXPECT_EQ(world.SecondsStill(), 0.0);  // its start hook runs in the next frame
    // A frame of no length lets the start hook run without moving the clip. The new component has
    // no clip, so afterwards it no longer holds the answer at 0.
    world.RunFrame(0.0f);
    EXPECT_GT(world.SecondsStill(), 0.0);
    animation->StartRoutine(WaitForever());
    EXPECT_EQ(world.SecondsStill(), 0.0);  // a routine may act in the next frame
}
