// Spins its object at a constant rate about its own axes.
#pragma once

#include <glm/glm.hpp>

#include "engine/behaviour.h"

namespace numhop {

class Rotate : public engine::Cloneable<Rotate, engine::Behaviour> {
public:
    /// Multiplies `eulerAngles`.
    float speed = 0.0f;
    /// Degrees per game second about the object's own x, y and z axes, before `speed`.
    glm::vec3 eulerAngles{0.0f};

    void Update() override;
};

}  // namespace numhop
