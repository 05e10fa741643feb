/*
 * Converts between local placement, the only one stored, and world placement, worked out up the
 * parent chain on each call. Nothing is cached, so moving a parent shows in its children at once.
 */
#include "engine/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene_object.h"

namespace engine {

glm::mat4 Transform::LocalMatrix() const {
    // Gives translate * rotate * scale: a point is scaled first, then turned, then moved.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    const SceneObject* parent = owner->Parent();
    if (!parent) return LocalMatrix();
    return parent->transform.LocalToWorldMatrix() * LocalMatrix();
}

glm::vec3 Transform::GetPosition() const {
    const SceneObject* parent = owner->Parent();
    if (!parent) return localPosition;
    return glm::vec3(parent->transform.LocalToWorldMatrix() * glm::vec4(localPosition, 1.0f));
}

void Transform::SetPosition(const glm::vec3& world) {
    const SceneObject* parent = owner->Parent();
    if (!parent) {
        localPosition = world;
        return;
    }
    // Needs non-zero scales in the ancestors, or there is no inverse. Under an unrotated parent at
    // x = 2 with scale 2, world 8 becomes local 3.
    glm::mat4 toLocal = glm::inverse(parent->transform.LocalToWorldMatrix());
    localPosition = glm::vec3(toLocal * glm::vec4(world, 1.0f));
}

glm::quat Transform::GetRotation() const {
    const SceneObject* parent = owner->Parent();
    if (!parent) return localRotation;
    return parent->transform.GetRotation() * localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    const SceneObject* parent = owner->Parent();
    // Undoes world = parent * local; the inverse must stand on the left, as quaternion products
    // depend on order.
    localRotation = parent ? glm::inverse(parent->transform.GetRotation()) * world : world;
}

glm::vec3 Transform::GetLocalEulerAngles() const {
    return glm::degrees(glm::eulerAngles(localRotation));
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation = glm::quat(glm::radians(degrees));
}

}  // namespace engine
