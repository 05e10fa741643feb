// A box that taps can hit, in its object's local space.
#pragma once

#include <glm/glm.hpp>

#include <optional>

#include "engine/camera.h"
#include "engine/component.h"

namespace engine {

class BoxCollider : public Cloneable<BoxCollider, Component> {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    bool enabled = true;

    /// The world distance along the ray to the box, if the ray hits it.
    std::optional<float> Raycast(const Ray& ray) const;
};

}  // namespace engine
