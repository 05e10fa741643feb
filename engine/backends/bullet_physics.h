// Rigid bodies on Bullet: objects that carry a Rigidbody fall under gravity, tumble, and
// land on the board, an endless ground at y = 0.
#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <vector>

#include "engine/platform.h"

namespace engine {

struct Mesh;
class SceneObject;

/// The physics of a windowed run.
std::unique_ptr<Physics> CreateBulletPhysics();

/// Each step it gives a body to every shown object with a Rigidbody that has none yet
/// (a convex hull of its mesh, at its world placement), removes the bodies of objects
/// gone or hidden, steps, and writes the bodies' placement back as world placement.
/// It holds only Refs to objects, so scenes may free them at any time.
class BulletPhysics : public Physics {
public:
    BulletPhysics();
    ~BulletPhysics() override;
    BulletPhysics(const BulletPhysics&) = delete;
    BulletPhysics& operator=(const BulletPhysics&) = delete;

    void Step(Engine& engine, float seconds) override;
    /// Bodies of objects, the ground not counted.
    int BodyCount() const;

private:
    struct World;
    std::unique_ptr<World> world;
};

/// The points a body's hull is built from: the mesh's positions times `scale`, or the
/// corners of a unit cube times `scale` when there is no mesh.
std::vector<glm::vec3> HullPoints(const Mesh* mesh, glm::vec3 scale);

/// The object's world scale along its own axes; exact unless a parent rotated against it
/// is scaled unevenly, which no scale vector can describe.
glm::vec3 LossyScale(const SceneObject& object);

}  // namespace engine
