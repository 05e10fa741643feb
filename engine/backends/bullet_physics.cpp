#include "engine/backends/bullet_physics.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>

#include <vector>

#include "engine/engine.h"
#include "engine/mesh.h"
#include "engine/mesh_renderer.h"
#include "engine/rigid_body.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

namespace engine {

namespace {

constexpr float GRAVITY = -9.81f;  ///< along y, world units per second squared
// Two solver passes per fixed step let a tumbling digit rock and settle without jitter.
constexpr int SUBSTEPS = 2;
// Bullet multiplies the values of the two sides of a contact: a digit meets the ground
// with friction 0.54 and bounces back with 0.32 of its speed.
constexpr float BODY_FRICTION = 0.6f;
constexpr float GROUND_FRICTION = 0.9f;
constexpr float BODY_RESTITUTION = 0.4f;
constexpr float GROUND_RESTITUTION = 0.8f;
constexpr float LINEAR_DAMPING = 0.05f;
constexpr float ANGULAR_DAMPING = 0.2f;
// Bullet pads every hull by its margin; a thin one keeps digits from hovering over the tiles.
constexpr float COLLISION_MARGIN = 0.01f;
// A unit cube stands in for a mesh that is missing.
constexpr float FALLBACK_HALF_SIZE = 0.5f;
/// Contacts and collision algorithms Bullet keeps ready in its pools; past them it takes more
/// from the heap. Its default of 4096 each fills 4 MiB at start for the few digits that fall.
constexpr int POOLED_CONTACTS = 64;

btVector3 ToBullet(glm::vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion ToBullet(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
glm::quat FromBullet(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

glm::vec3 BoundsCentre(const std::vector<glm::vec3>& points) {
    glm::vec3 low = points.front();
    glm::vec3 high = points.front();
    for (glm::vec3 p : points) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    return (low + high) * 0.5f;
}

struct Body {
    Ref<SceneObject> object;
    Ref<Rigidbody> rigidbody;
    // Bullet turns a body about its origin, so the hull is centred there; this is where
    // that centre lies from the object's origin, along the object's world axes.
    glm::vec3 centre{0.0f};
    std::unique_ptr<btConvexHullShape> shape;
    std::unique_ptr<btRigidBody> body;
};

bool IsGone(const Body& b) {
    return !b.rigidbody.IsValid() || !b.object.IsValid() || !b.object->IsActiveInHierarchy();
}

btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = POOLED_CONTACTS;
    info.m_defaultMaxCollisionAlgorithmPoolSize = POOLED_CONTACTS;
    return info;
}

}  // namespace

struct BulletPhysics::World {
    btDefaultCollisionConfiguration configuration{SmallPools()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
    // Endless, so a digit that tumbles past the board's edge still lands.
    btStaticPlaneShape groundShape{btVector3(0.0f, 1.0f, 0.0f), 0.0f};
    btRigidBody ground{btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, &groundShape)};
    std::vector<Body> bodies;

    World() {
        dynamics.setGravity(btVector3(0.0f, GRAVITY, 0.0f));
        ground.setFriction(GROUND_FRICTION);
        ground.setRestitution(GROUND_RESTITUTION);
        dynamics.addRigidBody(&ground);
    }

    ~World() {
        for (Body& b : bodies) dynamics.removeRigidBody(b.body.get());
        dynamics.removeRigidBody(&ground);
    }

    void DropGone() {
        for (Body& b : bodies)
            if (IsGone(b)) dynamics.removeRigidBody(b.body.get());
        std::erase_if(bodies, IsGone);
    }

    bool Has(const Rigidbody* rigidbody) const {
        for (const Body& b : bodies)
            if (b.rigidbody == rigidbody) return true;
        return false;
    }

    // The engine's list is in the order of a walk over every object, hidden ones too; the
    // shown ones among them are those a walk over the shown objects alone would meet.
    void AddNew(const Engine& engine) {
        std::shared_ptr<const std::vector<Ref<Rigidbody>>> listed = engine.RigidBodies();
        for (const Ref<Rigidbody>& rigidbody : *listed)
            if (rigidbody.IsValid() && rigidbody->Owner()->IsActiveInHierarchy() &&
                !Has(rigidbody.Get()))
                Add(*rigidbody, engine.meshes);
    }

    void Add(Rigidbody& rigidbody, const MeshLibrary& meshes) {
        SceneObject& object = *rigidbody.Owner();
        const auto* renderer = object.GetComponent<MeshRenderer>();
        const Mesh* mesh = renderer ? meshes.Find(renderer->mesh) : nullptr;
        std::vector<glm::vec3> points = HullPoints(mesh, LossyScale(object));

        glm::vec3 centre = BoundsCentre(points);
        auto shape = std::make_unique<btConvexHullShape>();
        for (glm::vec3 p : points) shape->addPoint(ToBullet(p - centre), false);
        // Meshes repeat each vertex once per face; the hull keeps only its corners.
        shape->optimizeConvexHull();
        shape->recalcLocalAabb();
        shape->setMargin(COLLISION_MARGIN);

        btVector3 inertia(0.0f, 0.0f, 0.0f);
        if (rigidbody.mass > 0.0f) shape->calculateLocalInertia(rigidbody.mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass, nullptr, shape.get(),
                                                      inertia);
        glm::quat rotation = object.transform.GetRotation();
        glm::vec3 origin = object.transform.GetPosition() + rotation * centre;
        info.m_startWorldTransform = btTransform(ToBullet(rotation), ToBullet(origin));
        info.m_friction = BODY_FRICTION;
        info.m_restitution = BODY_RESTITUTION;
        info.m_linearDamping = LINEAR_DAMPING;
        info.m_angularDamping = ANGULAR_DAMPING;
        auto body = std::make_unique<btRigidBody>(info);
        dynamics.addRigidBody(body.get());
        bodies.push_back({&object, &rigidbody, centre, std::move(shape), std::move(body)});
    }

    void WriteBack() {
        for (Body& b : bodies) {
            const btTransform& placed = b.body->getWorldTransform();
            glm::quat rotation = FromBullet(placed.getRotation());
            Transform& transform = b.object->transform;
            transform.SetRotation(rotation);
            transform.SetPosition(FromBullet(placed.getOrigin()) - rotation * b.centre);
        }
    }
};

std::unique_ptr<Physics> CreateBulletPhysics() { return std::make_unique<BulletPhysics>(); }

BulletPhysics::BulletPhysics() : world(std::make_unique<World>()) {}

BulletPhysics::~BulletPhysics() = default;

void BulletPhysics::Step(Engine& engine, float seconds) {
    world->DropGone();
    world->AddNew(engine);
    // An empty world has nothing to move; most frames of a level have no body at all.
    if (world->bodies.empty()) return;
    // No fixed step of Bullet's own: each call advances exactly `seconds`.
    for (int i = 0; i < SUBSTEPS; ++i) world->dynamics.stepSimulation(seconds / SUBSTEPS, 0);
    world->WriteBack();
}

int BulletPhysics::BodyCount() const { return static_cast<int>(world->bodies.size()); }

std::vector<glm::vec3> HullPoints(const Mesh* mesh, glm::vec3 scale) {
    std::vector<glm::vec3> points;
    if (mesh && !mesh->positions.empty()) {
        points = mesh->positions;
    } else {
        for (int corner = 0; corner < 8; ++corner) {
            auto side = [corner](int bit) {
                return (corner & bit) ? FALLBACK_HALF_SIZE : -FALLBACK_HALF_SIZE;
            };
            points.emplace_back(side(1), side(2), side(4));
        }
    }
    for (glm::vec3& p : points) p *= scale;
    return points;
}

glm::vec3 LossyScale(const SceneObject& object) {
    glm::mat3 world(object.transform.LocalToWorldMatrix());
    glm::mat3 unrotated = glm::mat3_cast(glm::inverse(object.transform.GetRotation())) * world;
    return {unrotated[0][0], unrotated[1][1], unrotated[2][2]};
}

}  // namespace engine
