#include "game/ui/rotate.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene_object.h"
#include "engine/time.h"

namespace numhop {

void Rotate::Update() {
    glm::vec3 degrees = eulerAngles * speed * engine::DeltaTime();
    // Multiplied on the right, the turn is about the object's own axes, not its parent's.
    glm::quat& rotation = Owner()->transform.localRotation;
    rotation = glm::normalize(rotation * glm::quat(glm::radians(degrees)));
}

}  // namespace numhop
