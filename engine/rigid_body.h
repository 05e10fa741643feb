// Bodies that physics moves: a mass, and a collider made from the object's mesh.
#pragma once

#include "engine/component.h"

namespace engine {

class Rigidbody final : public Cloneable<Rigidbody, Component> {
public:
    static constexpr ComponentKind KIND = ComponentKind::Rigidbody;
    ComponentKind Kind() const override { return KIND; }

    float mass = 1.0f;  ///< kilograms
};

/// A collider shaped like the object's mesh; convex ones can move with a rigid body.
class MeshCollider : public Cloneable<MeshCollider, Component> {
public:
    bool convex = false;
};

}  // namespace engine
