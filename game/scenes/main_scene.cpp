#include "game/scenes/main_scene.h"

#include "engine/camera.h"

namespace numhop {

namespace {
// Looks down on the board at an angle, from in front of it.
constexpr glm::vec3 CAMERA_POSITION{0.0f, 9.0f, 7.0f};
constexpr glm::vec3 CAMERA_ANGLES{-52.0f, 0.0f, 0.0f};
}  // namespace

void BuildMainScene(engine::Scene& scene) {
    engine::SceneObject* camera = scene.CreateObject("Main Camera");
    camera->transform.localPosition = CAMERA_POSITION;
    camera->transform.SetLocalEulerAngles(CAMERA_ANGLES);
    camera->AddComponent<engine::Camera>();
}

}  // namespace numhop
