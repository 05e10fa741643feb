// Placement of a scene object: local position, rotation and scale under its parent.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;

class Transform {
public:
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    explicit Transform(SceneObject* owner) : owner(owner) {}

    /// World position, in world units.
    glm::vec3 GetPosition() const;
    void SetPosition(const glm::vec3& world);
    glm::quat GetRotation() const;
    void SetRotation(const glm::quat& world);

    /// Euler angles in degrees (x, then y, then z, applied z-y-x as a yaw-pitch-roll).
    glm::vec3 GetLocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;

private:
    friend class SceneObject;
    SceneObject* owner;
};

}  // namespace engine
