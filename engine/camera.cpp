#include "engine/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene_object.h"

namespace engine {

// The camera looks along its local -Z, with +Y up.
glm::mat4 Camera::ViewMatrix() const {
    glm::mat4 world = Owner()->transform.LocalToWorldMatrix();
    world[0] = glm::vec4(glm::normalize(glm::vec3(world[0])), 0.0f);
    world[1] = glm::vec4(glm::normalize(glm::vec3(world[1])), 0.0f);
    world[2] = glm::vec4(glm::normalize(glm::vec3(world[2])), 0.0f);
    return glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix(glm::vec2 screenSize) const {
    float aspect = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
    return glm::perspective(glm::radians(fieldOfView), aspect, nearPlane, farPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const {
    glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = ProjectionMatrix(screenSize) * view;
    if (clip.w == 0.0f) return {0.0f, 0.0f, -view.z};
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (0.5f - ndc.y * 0.5f) * screenSize.y, -view.z};
}

Ray Camera::ScreenPointToRay(glm::vec2 screen, glm::vec2 screenSize) const {
    glm::vec2 ndc{screen.x / screenSize.x * 2.0f - 1.0f, 1.0f - screen.y / screenSize.y * 2.0f};
    glm::mat4 inverse = glm::inverse(ProjectionMatrix(screenSize) * ViewMatrix());
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w;
    glm::vec3 b = glm::vec3(farPoint) / farPoint.w;
    return {a, glm::normalize(b - a)};
}

}  // namespace engine
