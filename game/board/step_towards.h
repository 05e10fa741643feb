// Moving towards a point once a frame, as the player's number and sliding cards do.
#pragma once

#include <glm/glm.hpp>

#include "engine/transform.h"

namespace numhop {

/// Distances at or below this give no direction: the object is there.
constexpr float STEP_DIRECTION_EPSILON = 0.00001f;
/// Squared distance below which a target counts as reached.
constexpr float STEP_REACHED_SQUARED = 9.9999994e-11f;

/// Moves `transform` by speed × deltaTime towards `target` (world), landing exactly on it
/// when the step would overshoot. Returns true when the target is reached.
inline bool StepTowards(engine::Transform& transform, const glm::vec3& target, float speed,
                        float deltaTime) {
    glm::vec3 position = transform.GetPosition();
    glm::vec3 d = target - position;
    float dist = glm::length(d);
    glm::vec3 dir = dist > STEP_DIRECTION_EPSILON ? d / dist : glm::vec3(0.0f);
    glm::vec3 step = dir * speed * deltaTime;
    position += glm::length(step) > dist ? d : step;
    transform.SetPosition(position);
    glm::vec3 left = target - transform.GetPosition();
    return glm::dot(left, left) < STEP_REACHED_SQUARED;
}

}  // namespace numhop
