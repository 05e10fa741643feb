/*
 * Finds where a ray enters a box by testing it in the object's local space, where the sides line
 * up with the axes.
 */
#include "engine/collider.h"

#include <algorithm>
#include <utility>

#include "engine/scene_object.h"

namespace engine {

std::optional<float> BoxCollider::Raycast(const Ray& ray) const {
    // Slab test in the box's local space, then back to a world distance.
    glm::mat4 toWorld = Owner()->transform.LocalToWorldMatrix();
    glm::mat4 toLocal = glm::inverse(toWorld);
    glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
    // Left unnormalised, so that t marks the same point of the ray in both spaces.
    glm::vec3 direction = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
    glm::vec3 lo = center - size * 0.5f;
    glm::vec3 hi = center + size * 0.5f;
    // Starting at 0 rejects a box behind the ray and gives distance 0 from inside one.
    float enter = 0.0f;
    float leave = 1e30f;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(direction[axis]) < 1e-12f) {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return std::nullopt;
            continue;
        }
        float t0 = (lo[axis] - origin[axis]) / direction[axis];
        float t1 = (hi[axis] - origin[axis]) / direction[axis];
        // From 5 heading -1 with sides at -0.5 and 0.5, t0 = 5.5 and t1 = 4.5 swap.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return std::nullopt;
    }
    glm::vec3 hitWorld = glm::vec3(toWorld * glm::vec4(origin + direction * enter, 1.0f));
    return glm::length(hitWorld - ray.origin);
}

}  // namespace engine
