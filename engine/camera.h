// A perspective camera: projects world points to the screen and screen points to rays.
#pragma once

#include <glm/glm.hpp>

#include "engine/behaviour.h"

namespace engine {

struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;  ///< unit length
};

class Camera final : public Cloneable<Camera, Component> {
public:
    static constexpr ComponentKind KIND = ComponentKind::Camera;
    ComponentKind Kind() const override { return KIND; }

    float fieldOfView = 60.0f;  ///< vertical, degrees
    float nearPlane = 0.1f;
    float farPlane = 200.0f;
    bool isMain = true;  ///< taps are cast through the main camera

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(glm::vec2 screenSize) const;
    /// Screen pixels, origin top left, and depth in world units along the view.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const;
    Ray ScreenPointToRay(glm::vec2 screen, glm::vec2 screenSize) const;
    /// The world position from which this camera, keeping its rotation and field of view,
    /// shows the box [boxMin, boxMax] as large as it fits inside the screen area
    /// [areaMin, areaMax] (pixels, origin top left): the box touches two opposite sides of
    /// the area and lies midway between the other two.
    glm::vec3 PositionToFit(const glm::vec3& boxMin, const glm::vec3& boxMax, glm::vec2 screenSize,
                            glm::vec2 areaMin, glm::vec2 areaMax) const;
};

}  // namespace engine
