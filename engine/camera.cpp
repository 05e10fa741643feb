#include "engine/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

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

namespace {

// How the camera may stand along one of its screen axes. With the camera at coordinates
// (across, back) on that axis and its back axis, a point at (a, b) shows at
// (a - across) / (slope * (back - b)) in normalised device coordinates, where slope is the
// tangent of half the field of view on that axis. Keeping every point between the sides
// `low` and `high` bounds across + low * slope * back from above by `least`, and
// across + high * slope * back from below by `most`.
struct AxisFit {
    float least, most;
    float low, high, slope;

    /// The nearest `back` at which both bounds can hold: the points touch both sides.
    float LeastBack() const { return (most - least) / ((high - low) * slope); }
    /// At `back`, the coordinate across midway between the two bounds.
    float Across(float back) const {
        return ((most - high * slope * back) + (least - low * slope * back)) * 0.5f;
    }
};

AxisFit FitAxis(const glm::vec3 (&corners)[8], glm::vec3 axis, glm::vec3 back, float low,
                float high, float slope) {
    AxisFit fit{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(), low, high,
                slope};
    for (const glm::vec3& corner : corners) {
        float a = glm::dot(corner, axis);
        float b = glm::dot(corner, back);
        fit.least = std::min(fit.least, a + low * slope * b);
        fit.most = std::max(fit.most, a + high * slope * b);
    }
    return fit;
}

}  // namespace

glm::vec3 Camera::PositionToFit(const glm::vec3& boxMin, const glm::vec3& boxMax,
                                glm::vec2 screenSize, glm::vec2 areaMin, glm::vec2 areaMax) const {
    glm::mat4 world = Owner()->transform.LocalToWorldMatrix();
    glm::vec3 right = glm::normalize(glm::vec3(world[0]));
    glm::vec3 up = glm::normalize(glm::vec3(world[1]));
    glm::vec3 back = glm::normalize(glm::vec3(world[2]));
    glm::vec3 corners[8];
    for (int i = 0; i < 8; ++i)
        corners[i] = {i & 1 ? boxMax.x : boxMin.x, i & 2 ? boxMax.y : boxMin.y,
                      i & 4 ? boxMax.z : boxMin.z};
    // An area with no room left in it falls back to the whole screen.
    if (areaMax.x <= areaMin.x || areaMax.y <= areaMin.y) {
        areaMin = glm::vec2(0.0f);
        areaMax = screenSize;
    }
    glm::vec2 ndcMin = areaMin / screenSize * 2.0f - 1.0f;
    glm::vec2 ndcMax = areaMax / screenSize * 2.0f - 1.0f;
    float slopeY = std::tan(glm::radians(fieldOfView) * 0.5f);
    float slopeX = slopeY * (screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f);
    // The screen's y runs down, the camera's up: the area's top is its high side.
    AxisFit across = FitAxis(corners, right, back, ndcMin.x, ndcMax.x, slopeX);
    AxisFit upward = FitAxis(corners, up, back, -ndcMax.y, -ndcMin.y, slopeY);
    float along = std::max(across.LeastBack(), upward.LeastBack());
    return right * across.Across(along) + up * upward.Across(along) + back * along;
}

}  // namespace engine
