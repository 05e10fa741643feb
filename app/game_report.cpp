#include "app/game_report.h"

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "game/board/level_manager.h"
#include "game/board/numbers_instantiator.h"
#include "game/board/player_manager.h"
#include "game/board/waypoint.h"
#include "game/flow/game_manager.h"
#include "game/flow/inventory_manager.h"
#include "game/flow/loading_screen_manager.h"
#include "game/flow/ui_upgrade_manager.h"
#include "game/services/i18n.h"

namespace app {

using nlohmann::json;

namespace {

const char* SignName(numhop::SIGN sign) {
    switch (sign) {
        case numhop::SIGN::PLUS:
            return "PLUS";
        case numhop::SIGN::MINUS:
            return "MINUS";
        case numhop::SIGN::MULTIPLY:
            return "MULTIPLY";
        case numhop::SIGN::DIVIDE:
            return "DIVIDE";
        case numhop::SIGN::NONE:
            return "NONE";
    }
    return "NONE";
}

json Vec3Json(const glm::vec3& v) { return json::array({v.x, v.y, v.z}); }

// Where a world point shows on the screen, in pixels from the top left; null without a camera.
json ScreenJson(const glm::vec3& world) {
    engine::Engine& engine = engine::Engine::Current();
    const engine::Camera* camera = engine.MainCamera();
    if (!camera) return nullptr;
    glm::vec3 screen = camera->WorldToScreenPoint(world, engine.screenSize);
    return json::array({screen.x, screen.y});
}

}  // namespace

json PlayerJson() {
    const numhop::PlayerManager* p = numhop::PlayerManager::instance.TryGet();
    if (!p) return nullptr;
    return {{"X", p->X},
            {"Y", p->Y},
            {"CurrentScore", p->CurrentScore},
            {"MaxScore", p->MaxScore},
            {"BestScore", p->BestScore},
            {"BaseStartNumber", p->BaseStartNumber},
            {"NumberOfMoves", p->NumberOfMoves},
            {"NumberOfNegativeCardsTaken", p->NumberOfNegativeCardsTaken},
            {"isMoving", p->isMoving},
            {"isLocked", p->isLocked},
            {"position", Vec3Json(p->Owner()->transform.GetPosition())},
            {"screen", ScreenJson(p->Owner()->transform.GetPosition())}};
}

json BoardJson() {
    const numhop::LevelManager* level = numhop::LevelManager::instance.TryGet();
    json board = json::array();
    if (!level) return board;
    for (const auto& cell : level->waypoints) {
        if (!cell.IsValid()) continue;
        const engine::SceneObject& object = *cell->Owner();
        board.push_back({{"X", cell->X},
                         {"Y", cell->Y},
                         {"sign", SignName(cell->CurrentSign)},
                         {"number", cell->CurrentNumber},
                         {"shown", numhop::NumbersInstantiator::ReadDisplay(object)},
                         {"displays", object.ChildCount()},
                         {"screen", ScreenJson(object.transform.GetPosition())}});
    }
    return board;
}

json GameJson(const engine::Engine& engine) {
    json scenes = json::array();
    for (int i = 0; i < engine.scenes.SceneCount(); ++i)
        scenes.push_back(engine.scenes.GetSceneAt(i)->BuildIndex());
    const engine::Scene* active = engine.scenes.GetActiveScene();
    json game = {{"SDK_READY", numhop::GameManager::SDK_READY},
                 {"gameLang", numhop::I18N::gameLang},
                 {"IsLevelEnd", nullptr},
                 {"currentIncome", nullptr},
                 {"scenes", scenes},
                 {"activeScene", active ? json(active->BuildIndex()) : json(nullptr)},
                 {"loading", nullptr}};
    if (const numhop::GameManager* manager = numhop::GameManager::instance.TryGet()) {
        game["IsLevelEnd"] = manager->IsLevelEnd;
        game["currentIncome"] = manager->currentIncome;
    }
    if (const numhop::LoadingScreenManager* loading =
            numhop::LoadingScreenManager::instance.TryGet()) {
        game["loading"] = {
            {"value", loading->slider.IsValid() ? loading->slider->Value() : 0.0f},
            {"text", loading->percentageText.IsValid() ? loading->percentageText->text : ""},
            {"hidden", loading->hidden}};
    }
    return game;
}

json InventoryJson() {
    const numhop::InventoryManager* inventory = numhop::InventoryManager::instance.TryGet();
    if (!inventory) return nullptr;
    return {{"GOLD", inventory->GetResourceAmmount(numhop::ResourceType::GOLD)},
            {"GEMS", inventory->GetResourceAmmount(numhop::ResourceType::GEMS)}};
}

// From the store, which the panel reads each time it opens, so it holds while it is shut.
json UpgradesJson() {
    using numhop::UIUpgradeManager;
    int startNumberLevel = engine::Prefs().GetInt(UIUpgradeManager::START_NUMBER_LEVEL_PPREF,
                                                  UIUpgradeManager::LEVEL_DEFAULT);
    int incomeLevel = engine::Prefs().GetInt(UIUpgradeManager::INCOME_LEVEL_PPREF,
                                             UIUpgradeManager::LEVEL_DEFAULT);
    return {{"StartNumberLevel", startNumberLevel},
            {"IncomeLevel", incomeLevel},
            {"StartNumberPrice", UIUpgradeManager::StartNumberUpgradePrice(startNumberLevel)},
            {"IncomePrice", UIUpgradeManager::IncomeUpgradePrice(incomeLevel)}};
}

}  // namespace app
