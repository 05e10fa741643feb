/*
 * Steps Bullet against a small engine world and checks where objects end up and how many bodies
 * exist. Each step takes up shown objects that have a Rigidbody, drops bodies whose objects are
 * gone or hidden, and writes the new placement back to the transforms. Most tests step the
 * fixture's own physics by hand and run engine frames just to free destroyed objects; the first
 * gives the world a physics of its own instead. The last tests check the hull points and the
 * combined scale by themselves.
 */
#include "engine/backends/bullet_physics.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/mesh.h"
#include "engine/mesh_renderer.h"
#include "engine/rigid_body.h"
#include "engine/scene_manager.h"
#include "tests/engine/test_world.h"

namespace {

using engine::SceneObject;

// Fifty steps make a second, so Step(20) is 0.4 s and Step(150) is 3 s.
constexpr float STEP = 0.02f;
/// Bullet pads each hull by a thin margin, so a resting hull floats this little.
constexpr float REST_TOLERANCE = 0.03f;

/// A box from -half to +half, its vertices repeated per face as drawn meshes have them.
engine::Mesh BoxMesh(glm::vec3 half) {
    engine::Mesh mesh;
    // Gives 48 vertices at 8 distinct places, so a hull built from the mesh has to cope with
    // repeated points.
    for (int face = 0; face < 6; ++face)
        for (int corner = 0; corner < 8; ++corner) {
            // Each bit of the corner number picks the sign on one axis: corner 5, binary 101, is
            // at +x, -y, +z.
            glm::vec3 p((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
                        (corner & 4) ? half.z : -half.z);
            mesh.positions.push_back(p);
            mesh.normals.push_back(glm::vec3(0.0f, 1.0f, 0.0f));
            mesh.indices.push_back(static_cast<uint32_t>(mesh.positions.size() - 1));
        }
    return mesh;
}

// Puts each vertex through the full world matrix, so the result holds for any rotation, scale or
// parent. It measures the drawn mesh, not the hull Bullet uses. A mesh without vertices gives the
// largest float.
float LowestPoint(const SceneObject& object, const engine::Mesh& mesh) {
    glm::mat4 toWorld = object.transform.LocalToWorldMatrix();
    float lowest = std::numeric_limits<float>::max();
    for (glm::vec3 p : mesh.positions) lowest = std::min(lowest, (toWorld * glm::vec4(p, 1)).y);
    return lowest;
}

// Checks each axis separately, so a failure shows which one is off. A tolerance of 0 asks for
// equality.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// Rotations are equal when they turn the axes alike, whatever the sign of the quaternion.
void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected) {
    // For unit quaternions the dot product is the cosine of half the angle between them, and -1
    // means the same turn with flipped signs. A tolerance of 1e-4 lets about 1.6 degrees through.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-4f);
}

// Adds a crate mesh and a hand-stepped physics to the engine world. Objects refer to the mesh by
// its registered name, not by pointer.
class BulletPhysicsTest : public enginetest::EngineWorld {
protected:
    // The members are initialised before this body runs, so the crate already has its vertices
    // when it is added.
    BulletPhysicsTest() { world.meshes.Add("crate", crate); }

    /// A shown crate with a Rigidbody, as the game's falling digits are.
    SceneObject* MakeCrate(std::string name, glm::vec3 position, SceneObject* parent = nullptr) {
        // Without a parent the given position is the world position; under a parent it is local to
        // it. A test may still change the rotation, scale or mesh name afterwards, as long as it
        // does so before the first step.
        SceneObject* object = Make(std::move(name), parent);
        object->transform.localPosition = position;
        object->AddComponent<engine::MeshRenderer>()->mesh = "crate";
        object->AddComponent<engine::MeshCollider>()->convex = true;
        object->AddComponent<engine::Rigidbody>()->mass = 500.0f;
        return object;
    }
    void Step(int count) {
        // Calls the physics directly and runs no engine frame, so nothing that was destroyed is
        // freed here.
        for (int i = 0; i < count; ++i) physics.Step(world, STEP);
    }

    // The three half sizes differ, so mixed-up axes would show in the height at which the crate
    // rests.
    engine::Mesh crate = BoxMesh({1.0f, 0.5f, 0.75f});
    engine::BulletPhysics physics;
};

TEST_F(BulletPhysicsTest, DroppedBodyComesToRestOnTheGround) {
    // From here on the world steps this physics itself within its frames; the fixture's own one
    // stays unused in this test.
    world.SetPhysics(engine::CreateBulletPhysics());
    SceneObject* object = MakeCrate("Crate", {1.0f, 5.0f, -2.0f});
    // Tilted on all three axes, the crate lands on a corner or an edge and has to topple before it
    // can rest.
    object->transform.localRotation = glm::quat(glm::radians(glm::vec3(25.0f, 40.0f, 15.0f)));
    object->transform.localScale = glm::vec3(0.5f);

    // Through the engine's own fixed steps, as the window runs it.
    RunFrames(64);  // four seconds
    glm::vec3 rested = object->transform.GetPosition();
    // Another second. If the crate were still sliding or sinking, its position would differ from
    // the one just noted.
    RunFrames(16);

    EXPECT_NEAR(LowestPoint(*object, crate), 0.0f, REST_TOLERANCE);
    ExpectNear(object->transform.GetPosition(), rested, 1e-3f);
    EXPECT_NEAR(rested.x, 1.0f, 1.0f) << "it tumbles, but does not fly off";
    EXPECT_NEAR(rested.z, -2.0f, 1.0f);
}

TEST_F(BulletPhysicsTest, MeshAwayFromItsOriginStandsOnItsOwnFootprint) {
    // A glyph's origin can lie off its outline; the body turns about the hull's middle.
    engine::Mesh aside = BoxMesh({0.5f, 0.5f, 0.5f});
    // The box now spans x from 2 to 3 and y from 0 to 1, which puts its origin at ground level and
    // well outside its footprint.
    for (glm::vec3& p : aside.positions) p += glm::vec3(2.5f, 0.5f, 0.0f);
    world.meshes.Add("aside", aside);
    SceneObject* object = MakeCrate("Aside", {0.0f, 0.01f, 0.0f});
    object->GetComponent<engine::MeshRenderer>()->mesh = "aside";

    Step(100);
    EXPECT_NEAR(LowestPoint(*object, aside), 0.0f, REST_TOLERANCE);
    ExpectSameRotation(object->transform.GetRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The body sits at the hull's middle, about (2.5, 0.5, 0), so that offset must be taken out
    // again when the transform is written. The object then stays near zero instead of jumping to
    // the middle.
    ExpectNear(object->transform.GetPosition(), {0.0f, 0.0f, 0.0f}, REST_TOLERANCE);
}

TEST_F(BulletPhysicsTest, ChildGetsItsWorldPlacementUnderAMovedRotatedScaledParent) {
    SceneObject* parent = Make("Holder");
    parent->transform.localPosition = {3.0f, 4.0f, -1.0f};
    parent->transform.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    parent->transform.localScale = glm::vec3(2.0f);
    // The local position doubles to (2, 1, 0), the parent's quarter turn about y makes it (0, 1,
    // -2), and the parent's position takes it to (3, 5, -3). The scale comes to 2 times 0.75, the
    // twin's 1.5.
    SceneObject* child = MakeCrate("Digit", {1.0f, 0.5f, 0.0f}, parent);
    child->transform.localRotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
    child->transform.localScale = glm::vec3(0.75f);
    // The same crate at the same world placement, 20 units aside, with no parent.
    glm::vec3 aside(20.0f, 0.0f, 0.0f);
    // The distance keeps the two from touching, so any difference between them comes from the
    // parent.
    SceneObject* twin = MakeCrate("Twin", child->transform.GetPosition() + aside);
    twin->transform.localRotation = child->transform.GetRotation();
    twin->transform.localScale = glm::vec3(1.5f);
    glm::quat startRotation = twin->transform.GetRotation();

    Step(20);  // falling still
    ExpectNear(child->transform.GetPosition(), twin->transform.GetPosition() - aside, 1e-3f);
    ExpectSameRotation(child->transform.GetRotation(), twin->transform.GetRotation());
    // Nothing has been touched yet, so the fall must not have turned the crate.
    ExpectSameRotation(child->transform.GetRotation(), startRotation);
    // 0.4 s of falling from y = 5 drops it by g t^2 / 2, less a little for the air's damping.
    float freeFall = 0.5f * 9.81f * 0.4f * 0.4f;
    // Free fall gives 0.785 units in 0.4 s, so the crate has to be below about 4.29. This also
    // catches a body that fails to move while matching its twin.
    EXPECT_LT(child->transform.GetPosition().y, 5.0f - 0.9f * freeFall);

    Step(200);  // landed and at rest
    EXPECT_NEAR(LowestPoint(*child, crate), 0.0f, REST_TOLERANCE);
    EXPECT_NEAR(LowestPoint(*twin, crate), 0.0f, REST_TOLERANCE);
    // Writing the placement back through the parent must leave the scale alone.
    ExpectNear(engine::LossyScale(*child), glm::vec3(1.5f), 1e-5f);
}

TEST_F(BulletPhysicsTest, BodyGoesWithItsObject) {
    struct Case {
        const char* name;
        std::function<void(SceneObject& holder, SceneObject& digit)> takeAway;
    };
    // The body has to go whether its object, the Rigidbody or a parent is destroyed or hidden. The
    // parent cases do not touch the digit itself.
    const Case cases[] = {
        {"object destroyed", [](SceneObject&, SceneObject& d) { engine::Destroy(&d); }},
        {"parent destroyed", [](SceneObject& h, SceneObject&) { engine::Destroy(&h); }},
        {"rigidbody destroyed",
         [](SceneObject&, SceneObject& d) {
             engine::Destroy(d.GetComponent<engine::Rigidbody>());
         }},
        {"object hidden", [](SceneObject&, SceneObject& d) { d.SetActive(false); }},
        {"parent hidden", [](SceneObject& h, SceneObject&) { h.SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* holder = Make("Holder");
        SceneObject* digit = MakeCrate("Digit", {0.0f, 3.0f, 0.0f}, holder);
        // One case destroys the holder, and after the frame that frees it the plain pointer can no
        // longer be used.
        engine::Ref<SceneObject> heldHolder = holder;
        Step(3);
        // Shows that a body was there to lose, and that the case before left none behind.
        ASSERT_EQ(physics.BodyCount(), 1);

        c.takeAway(*holder, *digit);
        RunFrames(1);  // what was destroyed is freed at the end of the frame
        Step(3);
        EXPECT_EQ(physics.BodyCount(), 0);
        // Clears away holders that are still there, hidden ones included, so that the next case
        // starts with no bodies.
        engine::Destroy(heldHolder.TryGet());
        RunFrames(1);
    }
}

TEST_F(BulletPhysicsTest, HiddenObjectFallsOnFromWhereItIsShownAgain) {
    SceneObject* object = MakeCrate("Crate", {0.0f, 6.0f, 0.0f});
    // Hidden before the first step, so the physics has not yet seen it.
    object->SetActive(false);
    Step(10);
    EXPECT_EQ(physics.BodyCount(), 0);
    EXPECT_EQ(object->transform.GetPosition(), glm::vec3(0.0f, 6.0f, 0.0f));

    // Moved while hidden: the body must start from this place, not from the one the object was
    // created at.
    object->transform.localPosition = {4.0f, 2.0f, 0.0f};
    object->SetActive(true);
    Step(1);
    EXPECT_EQ(physics.BodyCount(), 1);
    // One step of falling moves it by about 9.81 times 0.02 squared, or 0.004, which is within the
    // tolerance.
    ExpectNear(object->transform.GetPosition(), {4.0f, 2.0f, 0.0f}, 0.01f);
}

// Between changes of the trees the physics keeps the list of bodies it looks through; each
// of these changes comes after steps that kept it, and the body is still taken up.
TEST_F(BulletPhysicsTest, BodyShownAfterTheStepsIsTakenUp) {
    struct Case {
        const char* name;
        std::function<SceneObject*(SceneObject& hidden)> make;
        std::function<void(SceneObject& hidden, SceneObject& crate)> show;
    };
    // The last case has no mesh renderer at all, so a Rigidbody on a shown object is enough to get
    // a body.
    const Case cases[] = {
        {"made under a hidden parent, the parent shown",
         [this](SceneObject& h) {
             return MakeCrate("Crate", {0.0f, 3.0f, 0.0f}, &h);
         },
         [](SceneObject& h, SceneObject&) { h.SetActive(true); }},
        {"made under a hidden parent, moved out",
         [this](SceneObject& h) {
             return MakeCrate("Crate", {0.0f, 3.0f, 0.0f}, &h);
         },
         [](SceneObject&, SceneObject& c) { c.SetParent(nullptr, true); }},
        {"shown without a body, given one", [this](SceneObject&) { return Make("Crate"); },
         [](SceneObject&, SceneObject& c) { c.AddComponent<engine::Rigidbody>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* hidden = Make("Hidden");
        hidden->SetActive(false);
        SceneObject* crate = c.make(*hidden);
        engine::Ref<SceneObject> heldCrate = crate;
        Step(3);
        // These steps leave the physics with an empty list, so a change it failed to notice would
        // keep the count at 0 below.
        ASSERT_EQ(physics.BodyCount(), 0);

        c.show(*hidden, *crate);
        Step(1);
        EXPECT_EQ(physics.BodyCount(), 1);
        engine::Destroy(hidden);
        // In the first case the crate is still under the hidden parent and goes with it; in the
        // other two it is a root and has to be destroyed by itself.
        engine::Destroy(heldCrate.TryGet());
        RunFrames(1);
        // The frame frees the objects and this step drops their body, which the count of 0 in the
        // next case relies on.
        Step(1);
    }
}

TEST_F(BulletPhysicsTest, ObjectWithoutRigidbodyIsLeftAlone) {
    SceneObject* object = Make("Card");
    object->transform.localPosition = {0.0f, 5.0f, 0.0f};
    object->AddComponent<engine::MeshRenderer>()->mesh = "crate";
    object->AddComponent<engine::MeshCollider>()->convex = true;
    // A body falling through it meets nothing: the card is not in the world.
    SceneObject* above = MakeCrate("Crate", {0.0f, 8.0f, 0.0f});

    // Three seconds; falling from this height takes a little over one, which leaves time to
    // settle.
    Step(150);
    EXPECT_EQ(physics.BodyCount(), 1);
    EXPECT_NEAR(LowestPoint(*above, crate), 0.0f, REST_TOLERANCE);
    EXPECT_EQ(object->transform.GetPosition(), glm::vec3(0.0f, 5.0f, 0.0f));
    EXPECT_EQ(object->transform.GetRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(BulletPhysicsTest, MissingMeshFallsAsAUnitCube) {
    SceneObject* object = MakeCrate("Crate", {0.0f, 2.0f, 0.0f});
    // No mesh is registered under this name, so the lookup finds nothing and the fallback shape is
    // used.
    object->GetComponent<engine::MeshRenderer>()->mesh = "digit-7";
    object->transform.localScale = glm::vec3(0.5f);
    Step(150);
    // A cube of side 1 at scale 0.5 is half a unit tall, so its middle rests at 0.25.
    EXPECT_NEAR(object->transform.GetPosition().y, 0.25f, REST_TOLERANCE);
}

TEST(BulletHull, TakesTheMeshPointsScaled) {
    engine::Mesh mesh;
    mesh.positions = {{1.0f, 2.0f, 3.0f}, {-1.0f, 0.0f, 0.5f}};
    // Each point is multiplied axis by axis, so (1, 2, 3) becomes (2, -2, 1.5). The negative scale
    // mirrors y and is not made positive.
    std::vector<glm::vec3> expected = {{2.0f, -2.0f, 1.5f}, {-2.0f, 0.0f, 0.25f}};
    EXPECT_EQ(engine::HullPoints(&mesh, {2.0f, -1.0f, 0.5f}), expected);

    std::vector<glm::vec3> cube = engine::HullPoints(nullptr, {2.0f, 4.0f, 6.0f});
    ASSERT_EQ(cube.size(), 8u);
    // Taking absolute values folds the corners onto one point at half the scale: 1, 2 and 3 for a
    // scale of 2, 4 and 6.
    for (glm::vec3 corner : cube) ExpectNear(glm::abs(corner), {1.0f, 2.0f, 3.0f}, 0.0f);
    engine::Mesh empty;
    // A mesh with no points falls back to the same cube as no mesh, so a hull is not left empty.
    EXPECT_EQ(engine::HullPoints(&empty, glm::vec3(1.0f)).size(), 8u);
}

class LossyScaleTest : public enginetest::EngineWorld {};

TEST_F(LossyScaleTest, MultipliesDownTheTreeAlongTheObjectsAxes) {
    struct Case {
        const char* name;
        glm::vec3 parentScale;
        glm::quat childRotation;
        glm::vec3 childScale;
        glm::vec3 expected;
    };
    glm::quat none(1.0f, 0.0f, 0.0f, 0.0f);
    glm::quat turned = glm::angleAxis(glm::radians(35.0f), glm::normalize(glm::vec3(1, 2, 3)));
    glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    // The scale is measured along the child's own axes and keeps its sign. Under a uniform parent
    // the child's rotation does not matter, so 2 times 3 is 6 even when turned. Under the uneven
    // parent the quarter turn swaps x and y, and (2, 3, 1) becomes (3, 2, 1).
    const Case cases[] = {
        {"uniform parent", glm::vec3(2.0f), turned, {1.0f, 3.0f, 0.5f}, {2.0f, 6.0f, 1.0f}},
        {"mirrored child", glm::vec3(2.0f), none, {-1.0f, 1.0f, 1.0f}, {-2.0f, 2.0f, 2.0f}},
        // Turned a quarter, the child's x runs along the parent's y.
        {"uneven parent", {2.0f, 3.0f, 1.0f}, quarter, glm::vec3(1.0f), {3.0f, 2.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* parent = Make("Parent");
        // The parent is turned and moved in each case, and neither may show in the result, since
        // both leave lengths along the child's axes unchanged.
        parent->transform.localRotation = turned;
        parent->transform.localScale = c.parentScale;
        parent->transform.localPosition = {5.0f, -1.0f, 2.0f};
        SceneObject* child = Make("Child", parent);
        child->transform.localRotation = c.childRotation;
        child->transform.localScale = c.childScale;
        ExpectNear(engine::LossyScale(*child), c.expected, 1e-5f);
    }
}

}  // namespace
