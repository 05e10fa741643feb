#include "game/scenes/main_scene.h"

#include "engine/camera.h"
#include "game/flow/inventory_manager.h"
#include "game/flow/main_manager.h"
#include "game/flow/ui_upgrade_manager.h"
#include "game/services/audio_manager.h"
#include "game/ui/ui_manager.h"

namespace numhop {

namespace {
// Looks down on the board at an angle, from in front of it; the whole board fits a
// portrait screen with room for the HUD above and below.
constexpr glm::vec3 CAMERA_POSITION{0.0f, 24.0f, 14.0f};
constexpr glm::vec3 CAMERA_ANGLES{-60.0f, 0.0f, 0.0f};
}  // namespace

void BuildMainScene(engine::Scene& scene) {
    engine::SceneObject* camera = scene.CreateObject("Main Camera");
    camera->transform.localPosition = CAMERA_POSITION;
    camera->transform.SetLocalEulerAngles(CAMERA_ANGLES);
    camera->AddComponent<engine::Camera>();

    scene.CreateObject("MainManager")->AddComponent<MainManager>();
    scene.CreateObject("AudioManager")->AddComponent<AudioManager>();
    scene.CreateObject("InventoryManager")->AddComponent<InventoryManager>();
    engine::SceneObject* hud = scene.CreateObject("UIManager");
    auto* ui = hud->AddComponent<UIManager>();
    ui->uiUpgradeManager = hud->CreateChild("UpgradePanel")->AddComponent<UIUpgradeManager>();
}

}  // namespace numhop
