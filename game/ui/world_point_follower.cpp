/*
 * Projects the kept world point through the main camera onto the element's anchored position, on
 * Follow and again on each Update.
 */
#include "game/ui/world_point_follower.h"

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace numhop {

void WorldPointFollower::Follow(const glm::vec3& worldPoint) {
    point = worldPoint;
    Place();
}

void WorldPointFollower::Place() {
    engine::Engine& world = engine::Engine::Current();
    const engine::Camera* camera = world.MainCamera();
    auto* rect = Owner()->GetComponent<engine::RectTransform>();
    // The point stays stored, so a later frame places the element once both exist.
    if (!camera || !rect) return;
    glm::vec3 screen = camera->WorldToScreenPoint(point, world.screenSize);
    // The point is the world's, which no reading direction mirrors.
    rect->keepsDirection = true;
    // At a canvas scale of 2, screen x 300 becomes 150.
    rect->anchoredPosition =
        glm::vec2(screen.x, screen.y) / engine::Canvas::ScaleFor(world.screenSize);
}

}  // namespace numhop
