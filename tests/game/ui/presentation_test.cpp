/*
 * Runs the small presentation behaviours in a simulated world and checks the transforms, alpha and
 * materials they produce. The fixture builds the scenes they need: cameras, a canvas that copies
 * the camera's tilt, and a cursor with a press clip. Most tests then feed the pointer or the
 * clock, run a counted number of frames and compare, so the frame counts are part of what is
 * tested. Behaviours find their parts when they start, and destroyed objects go at the end of a
 * frame, so several tests run an extra frame before they look or go on.
 */
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/canvas_camera_rotator.h"
#include "game/ui/mask_effect.h"
#include "game/ui/mouse_cursor_custom.h"
#include "game/ui/rotate.h"
#include "tests/engine/test_world.h"

namespace {

using engine::SceneObject;

// `axis` must have unit length, since angleAxis does not normalise it.
glm::quat About(glm::vec3 axis, float degrees) {
    return glm::angleAxis(glm::radians(degrees), axis);
}
constexpr glm::vec3 X_AXIS{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 Y_AXIS{0.0f, 1.0f, 0.0f};

::testing::AssertionResult SameRotation(const glm::quat& actual, const glm::quat& expected) {
    // q and -q are the same rotation.
    if (std::abs(glm::dot(actual, expected)) > 1.0f - 1e-6f) return ::testing::AssertionSuccess();
    // Euler angles serve the message alone, because one rotation can have several sets of them.
    // The dot product above is the cosine of half the angle between the two rotations, so its
    // limit of 1 - 1e-6 accepts a difference of about 0.16 degrees.
    glm::vec3 a = glm::degrees(glm::eulerAngles(actual));
    glm::vec3 e = glm::degrees(glm::eulerAngles(expected));
    return ::testing::AssertionFailure()
           << "turned (" << a.x << ", " << a.y << ", " << a.z << ") degrees, not (" << e.x << ", "
           << e.y << ", " << e.z << ")";
}

class PresentationTest : public enginetest::EngineWorld {
protected:
    SceneObject* MakeCamera(float pitch) {
        SceneObject* object = Make("Camera");
        object->AddComponent<engine::Camera>();
        object->transform.localRotation = About(X_AXIS, pitch);
        return object;
    }
    /// A canvas that carries the rotator, under `parent` or at the root.
    numhop::CanvasCameraRotator* MakeTiltedCanvas(SceneObject* parent) {
        SceneObject* object = Make("Canvas", parent);
        object->AddComponent<engine::Canvas>();
        object->AddComponent<engine::RectTransform>();
        return object->AddComponent<numhop::CanvasCameraRotator>();
    }
    /// A cursor on an overlay, hung from its top left corner, with a press clip that scales
    /// it from `startScale` to 2 over a second; the MouseCursorCustom comes last.
    SceneObject* MakeCursor(float startScale, engine::Animation*& animation) {
        SceneObject* canvas = Make("Overlay");
        canvas->AddComponent<engine::Canvas>();
        SceneObject* cursor = Make("Cursor", canvas);
        auto* rect = cursor->AddComponent<engine::RectTransform>();
        // With the pivot in the corner, the transform's position and the corner of the screen
        // rectangle are the same point, so a test can compare either with the pointer.
        rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(0.0f);
        animation = cursor->AddComponent<engine::Animation>();
        // Playback then has to come from a press, which lets the tests check that nothing plays
        // before one.
        animation->playAutomatically = false;
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = "press";
        clip->length = 1.0f;
        clip->tracks = {{"",
                         engine::AnimationProperty::LocalScale,
                         {{0.0f, glm::vec4(startScale)}, {1.0f, glm::vec4(2.0f)}}}};
        animation->clip = clip;
        return cursor;
    }
    // World rotation, so that a parent's turn is part of the result; the local rotation alone
    // would hide it.
    glm::quat WorldRotation(const engine::Behaviour* behaviour) const {
        return behaviour->Owner()->transform.GetRotation();
    }
};

TEST_F(PresentationTest, CanvasTakesTheCameraPitchAndTheParentQuaternionYAsYaw) {
    struct Case {
        std::string name;
        float cameraPitch;
        std::optional<float> parentYaw;  ///< none: a root canvas
        glm::vec3 expected;              ///< degrees
    };
    // A quaternion holds the sine of half its angle, so a turn of 90 degrees about y has y = sin
    // 45° = 0.7071.
    const float halfSqrt2 = std::sqrt(0.5f);  // q.y of a quarter turn about y
    const std::vector<Case> cases = {
        {"unturned parent", 30.0f, 0.0f, {30.0f, 0.0f, 0.0f}},
        {"pitch below 0 is read from 0 to 360", -20.0f, 0.0f, {340.0f, 0.0f, 0.0f}},
        {"parent a quarter turn about y", 30.0f, 90.0f, {30.0f, -halfSqrt2, 0.0f}},
        {"root canvas", 30.0f, std::nullopt, {30.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* camera = MakeCamera(c.cameraPitch);
        SceneObject* parent = nullptr;
        if (c.parentYaw) {
            parent = Make("Hud");
            parent->transform.localRotation = About(Y_AXIS, *c.parentYaw);
        }
        numhop::CanvasCameraRotator* rotator = MakeTiltedCanvas(parent);
        RunFrames(1);
        EXPECT_TRUE(SameRotation(WorldRotation(rotator), glm::quat(glm::radians(c.expected))));
        // The camera must be gone before the next case, or that case's canvas could take its pitch
        // from this one. Destroying the parent takes the canvas with it, while a root canvas has
        // to be destroyed itself.
        world.Destroy(camera);
        world.Destroy(parent ? parent : rotator->Owner());
        RunFrames(1);
    }
}

TEST_F(PresentationTest, CanvasTakesItsPartsAtStart) {
    SceneObject* camera = MakeCamera(0.0f);
    numhop::CanvasCameraRotator* rotator = MakeTiltedCanvas(nullptr);
    // Adding the component does not look anything up yet; the parts are taken in the first frame,
    // when the rest of the object has been built.
    EXPECT_FALSE(rotator->initialized);
    RunFrames(1);
    EXPECT_TRUE(rotator->initialized);
    EXPECT_EQ(rotator->canvas, rotator->Owner()->GetComponent<engine::Canvas>());
    EXPECT_EQ(rotator->rectTransform, rotator->Owner()->GetComponent<engine::RectTransform>());
    EXPECT_EQ(rotator->mainCamera, camera->GetComponent<engine::Camera>());
    EXPECT_EQ(rotator->canvasCamera, rotator->mainCamera);
}

TEST_F(PresentationTest, CanvasSkipsOneFrameWhileItTakesAReplacedCamera) {
    SceneObject* first = MakeCamera(10.0f);
    numhop::CanvasCameraRotator* rotator = MakeTiltedCanvas(nullptr);
    RunFrames(1);
    const glm::quat tenDegrees = About(X_AXIS, 10.0f);
    ASSERT_TRUE(SameRotation(WorldRotation(rotator), tenDegrees));

    // Destroy leaves the first camera in place until the frame ends, so for one more frame the
    // canvas still follows it, although the second already exists.
    world.Destroy(first);
    SceneObject* second = MakeCamera(50.0f);
    RunFrames(1);  // the first camera goes at the end of this frame
    EXPECT_TRUE(SameRotation(WorldRotation(rotator), tenDegrees));
    RunFrames(1);
    // In this frame the canvas notices that its camera is gone and takes the new one, but leaves
    // its rotation alone. The tilt of 50 degrees arrives a frame later.
    EXPECT_EQ(rotator->mainCamera, second->GetComponent<engine::Camera>());
    EXPECT_TRUE(SameRotation(WorldRotation(rotator), tenDegrees));
    RunFrames(1);
    EXPECT_TRUE(SameRotation(WorldRotation(rotator), About(X_AXIS, 50.0f)));
}

TEST_F(PresentationTest, CursorFollowsThePointerAndAPressReplaysFromTheFirstFrame) {
    engine::Animation* animation = nullptr;
    SceneObject* cursor = MakeCursor(1.0f, animation);
    // Added after the Animation, which it looks up on its own object and keeps in `anim`.
    auto* custom = cursor->AddComponent<numhop::MouseCursorCustom>();

    world.input.MovePointer({120.0f, 340.0f});
    RunFrames(1);
    EXPECT_TRUE(custom->systemPointerHidden);
    EXPECT_EQ(custom->anim, animation);
    // Half a screen pixel is a reference pixel on the 540 x 960 screen: the interface's
    // world units are reference pixels.
    EXPECT_EQ(cursor->transform.GetPosition(), glm::vec3(240.0f, 680.0f, 0.0f));
    EXPECT_EQ(engine::GetScreenRect(*cursor, world.screenSize).position, glm::vec2(120.0f, 340.0f));
    EXPECT_FALSE(animation->IsPlaying());

    world.input.PressPointer({200.0f, 500.0f});
    RunFrames(9);  // the press frame shows the start; eight frames of 1/16 s follow
    EXPECT_EQ(cursor->transform.GetPosition(), glm::vec3(400.0f, 1000.0f, 0.0f));
    // Eight frames of 1/16 s make 0.5 s, half of the one-second clip, so the scale is half-way
    // between its keys: 1 + (2 - 1) × 0.5 = 1.5.
    EXPECT_EQ(animation->CurrentTime(), 0.5f);
    EXPECT_EQ(cursor->transform.localScale, glm::vec3(1.5f));

    // The clip is still playing at this point, so the press has to rewind it. A press that merely
    // made sure it was playing would carry on from 0.5 s.
    world.input.PressPointer({200.0f, 500.0f});
    RunFrames(1);
    EXPECT_TRUE(animation->IsPlaying());
    EXPECT_EQ(animation->CurrentTime(), 0.0f);
    EXPECT_EQ(cursor->transform.localScale, glm::vec3(1.0f));
}

// With reduced motion the cursor follows the pointer, and a press leaves it as it is.
TEST_F(PresentationTest, WithReducedMotionAPressDoesNotAnimateTheCursor) {
    world.reducedMotion = true;
    engine::Animation* animation = nullptr;
    // The clip starts at 0.5 while the cursor's own scale is 1, so even a single frame of the clip
    // would show in the scale checked below.
    SceneObject* cursor = MakeCursor(0.5f, animation);
    cursor->AddComponent<numhop::MouseCursorCustom>();

    world.input.PressPointer({200.0f, 500.0f});
    RunFrames(9);
    EXPECT_EQ(cursor->transform.GetPosition(), glm::vec3(400.0f, 1000.0f, 0.0f));
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_EQ(cursor->transform.localScale, glm::vec3(1.0f));
}

TEST_F(PresentationTest, CursorShowsOnlyWhileThePointerIsOverTheWindow) {
    SceneObject* canvas = Make("Overlay");
    canvas->AddComponent<engine::Canvas>();
    SceneObject* cursor = Make("Cursor", canvas);
    cursor->AddComponent<engine::RectTransform>();
    // The cursor is shown and hidden through the alpha of this group, and its object stays active.
    // That way its behaviour keeps running and can notice the pointer coming back.
    auto* group = cursor->AddComponent<engine::CanvasGroup>();
    cursor->AddComponent<numhop::MouseCursorCustom>();

    RunFrames(1);
    EXPECT_EQ(group->alpha, 0.0f);  // no pointer has come yet
    world.input.MovePointer({120.0f, 340.0f});
    RunFrames(1);
    EXPECT_EQ(group->alpha, 1.0f);
    world.input.SetPointerOver(false);
    RunFrames(1);
    EXPECT_EQ(group->alpha, 0.0f);
    // The pointer was last reported as away from the window, and the press alone has to bring the
    // cursor back, without a move or a SetPointerOver before it.
    world.input.PressPointer({200.0f, 500.0f});  // a touch shows where it landed
    RunFrames(1);
    EXPECT_EQ(group->alpha, 1.0f);
}

// The turn is eulerAngles × speed × scaled time: 45 degrees × 2 × 0.5 s = 45 degrees about y. At
// time scale 0 the same product is zero, so the object stands still.
TEST_F(PresentationTest, RotateTurnsAboutItsOwnAxesByGameTime) {
    struct Case {
        std::string name;
        float speed;
        glm::vec3 eulerAngles;
        float timeScale;
        glm::quat turn;  ///< after half a second, on the right of the start rotation
    };
    // The identity rotation; glm's constructor takes w first.
    const glm::quat still(1.0f, 0.0f, 0.0f, 0.0f);
    const std::vector<Case> cases = {
        {"speed 0", 0.0f, {0.0f, 90.0f, 0.0f}, 1.0f, still},
        {"zero eulerAngles", 3.0f, glm::vec3(0.0f), 1.0f, still},
        {"time scale 0", 1.0f, {0.0f, 90.0f, 0.0f}, 0.0f, still},
        {"about its own y", 2.0f, {0.0f, 45.0f, 0.0f}, 1.0f, About(Y_AXIS, 45.0f)},
    };
    // Tilting the object first separates its own axes from the world's: after 90 degrees about x
    // its y axis points along world z. A turn about the world's y would be c.turn * tilt and would
    // fail the comparison.
    const glm::quat tilt = About(X_AXIS, 90.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.time.timeScale = c.timeScale;
        SceneObject* object = Make("Spinner");
        object->transform.localRotation = tilt;
        auto* rotate = object->AddComponent<numhop::Rotate>();
        rotate->speed = c.speed;
        rotate->eulerAngles = c.eulerAngles;
        // Eight frames of 1/16 s are the half second for which `turn` is given.
        RunFrames(8);
        EXPECT_TRUE(SameRotation(object->transform.localRotation, tilt * c.turn));
        world.Destroy(object);
    }
}

TEST_F(PresentationTest, MaskEffectPassesTheImageOnlyWhileOnAndOnACamera) {
    struct Case {
        std::string name;
        bool onCamera;
        bool enabled;
        bool passes;
    };
    const std::vector<Case> cases = {
        {"on a camera", true, true, true},
        {"turned off", true, false, false},
        {"on no camera", false, true, false},
    };
    // One material serves all cases. The test compares pointers, so the effect has to hand out
    // this very object and not a copy.
    auto mask = std::make_shared<engine::Material>();
    mask->name = "mask";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* object = Make("View");
        if (c.onCamera) object->AddComponent<engine::Camera>();
        auto* effect = object->AddComponent<numhop::MaskEffect>();
        effect->mat = mask;
        // No frame runs between this call and the check, so ImagePass has to follow the enabled
        // state and the presence of a camera at once. It returns null when either is lacking, even
        // though `mat` is set.
        effect->SetEnabled(c.enabled);
        EXPECT_EQ(effect->ImagePass(), c.passes ? mask.get() : nullptr);
        world.Destroy(object);
    }
}

}  // namespace
