#include "game/ui/canvas_camera_rotator.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/engine.h"
#include "engine/scene_object.h"

namespace numhop {

namespace {

/// The x Euler angle of a rotation, in degrees from 0 to 360.
float PitchOf(const glm::quat& rotation) {
    float pitch = glm::degrees(glm::pitch(rotation));
    return pitch < 0.0f ? pitch + 360.0f : pitch;
}

}  // namespace

void CanvasCameraRotator::Start() {
    canvas = Owner()->GetComponent<engine::Canvas>();
    mainCamera = engine::Engine::Current().MainCamera();
    canvasCamera = mainCamera;
    rectTransform = Owner()->GetComponent<engine::RectTransform>();
    initialized = true;
}

void CanvasCameraRotator::Update() {
    if (initialized) LookAtScreen();
}

void CanvasCameraRotator::LookAtScreen() {
    if (!mainCamera.IsValid()) {
        mainCamera = engine::Engine::Current().MainCamera();
        return;
    }
    float pitch = PitchOf(mainCamera->Owner()->transform.GetRotation());
    // A root canvas hangs from the unturned world.
    const engine::SceneObject* parent = Owner()->Parent();
    glm::quat q = parent ? parent->transform.GetRotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // The quaternion's y component itself, not the parent's yaw: at most a degree either way,
    // so the canvas follows the camera's pitch and keeps (nearly) no yaw.
    glm::vec3 degrees(pitch, -q.y, 0.0f);
    Owner()->transform.SetRotation(glm::quat(glm::radians(degrees)));
}

}  // namespace numhop
