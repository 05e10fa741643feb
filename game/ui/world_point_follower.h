// Keeps an interface element over a point of the world, where the main camera shows it:
// when the window changes size, or the camera its place, the element moves with the point.
#pragma once

#include <glm/glm.hpp>

#include "engine/behaviour.h"

namespace numhop {

/// On an element that hangs from its canvas's top left corner, where reference pixels
/// start: its anchored position is set to the point's screen position, in reference pixels.
/// A right-to-left interface does not mirror it.
class WorldPointFollower : public engine::Cloneable<WorldPointFollower, engine::Behaviour> {
public:
    /// Places the element over `worldPoint` at once, and keeps it there every frame after.
    void Follow(const glm::vec3& worldPoint);
    void Update() override { Place(); }

private:
    void Place();
    glm::vec3 point{0.0f};
};

}  // namespace numhop
