/*
 * Turns the live state of the engine, the game's managers and the save store into JSON values.
 * Each manager is looked up through its instance's TryGet, so a report can be taken while one is
 * absent, and null or an empty array then stands in its place. The player and the board share the
 * helpers that project world positions and mesh vertices through the main camera at the engine's
 * current screen size. The upgrades come from the engine's preferences, while the leaderboard and
 * the statistics work on the store the caller passes in.
 */
#include "app/game_report.h"

#include <algorithm>
#include <limits>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/mesh_renderer.h"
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
#include "platform/score_board.h"

namespace app {

using nlohmann::json;

namespace {

// The switch has no default case, so a compiler that warns about unhandled enumerators can point
// at a newly added sign. The return after it covers a value outside the enumeration, which a cast
// could produce.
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
    // Only x and y of the projected point are reported; its third component is dropped.
    glm::vec3 screen = camera->WorldToScreenPoint(world, engine.screenSize);
    return json::array({screen.x, screen.y});
}

// The screen bounds, [left, top, right, bottom] in pixels, of every mesh drawn under `root`
// (itself included), through the main camera. Null where nothing is drawn: a headless run
// builds no meshes.
json RectJson(const engine::SceneObject& root) {
    engine::Engine& engine = engine::Engine::Current();
    const engine::Camera* camera = engine.MainCamera();
    if (!camera) return nullptr;
    // Matrices apply from right to left: world to camera, then camera to clip space. This part is
    // the same for all meshes, so it is multiplied once here and combined with each renderer's own
    // world matrix in the loop.
    glm::mat4 toClip = camera->ProjectionMatrix(engine.screenSize) * camera->ViewMatrix();
    // The box starts inside out, so the first vertex counted sets both corners. The upper corner
    // needs lowest(), as min() of a float is its smallest positive value and would lose negative
    // coordinates.
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (const engine::MeshRenderer* renderer :
         root.GetComponentsInChildren<engine::MeshRenderer>()) {
        const engine::Mesh* mesh = engine.meshes.Find(renderer->mesh);
        // A renderer that is switched off, or whose mesh the engine does not find, adds nothing to
        // the bounds.
        if (!renderer->enabled || !mesh) continue;
        // The matrix is that of the renderer's own object and not of the root, since a child has
        // its own place, turn and scale.
        glm::mat4 toScreen = toClip * renderer->Owner()->transform.LocalToWorldMatrix();
        for (const glm::vec3& position : mesh->positions) {
            glm::vec4 clip = toScreen * glm::vec4(position, 1.0f);
            // With a perspective camera, w is zero or negative for a point level with or behind
            // the camera. Dividing by it would fail or mirror the point, so such vertices are left
            // out, and a mesh partly behind the camera is measured by its front vertices alone.
            if (clip.w <= 0.0f) continue;
            glm::vec2 ndc = glm::vec2(clip) / clip.w;
            // Normalised coordinates run from -1 to 1 with y upwards, pixels from the top left
            // with y downwards, hence the opposite sign for y. On a 720 by 1280 screen, (0, 0.5)
            // becomes x = 0.5 * 720 = 360 and y = 0.25 * 1280 = 320. Nothing is clamped, so the
            // bounds may reach past the screen's edges.
            glm::vec2 screen{(ndc.x * 0.5f + 0.5f) * engine.screenSize.x,
                             (0.5f - ndc.y * 0.5f) * engine.screenSize.y};
            low = glm::min(low, screen);
            high = glm::max(high, screen);
        }
    }
    // Still inside out means no vertex was counted. A single vertex makes both corners equal,
    // which passes as a rectangle without size.
    if (low.x > high.x) return nullptr;
    return json::array({low.x, low.y, high.x, high.y});
}

}  // namespace

// The entry "screen" is the projected origin of the player's object and needs only a camera, while
// "rect" needs built meshes too. A run without meshes therefore still reports where the player
// stands.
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
            {"screen", ScreenJson(p->Owner()->transform.GetPosition())},
            {"rect", RectJson(*p->Owner())}};
}

// Without a level the result is an empty array and not null, so a reader can loop over it without
// a check.
json BoardJson() {
    const numhop::LevelManager* level = numhop::LevelManager::instance.TryGet();
    json board = json::array();
    if (!level) return board;
    for (const auto& cell : level->waypoints) {
        // A handle whose cell is gone is passed over, so an entry's index in the array need not be
        // its index in the waypoints. Match cells by X and Y.
        if (!cell.IsValid()) continue;
        const engine::SceneObject& object = *cell->Owner();
        // "number" is the value the cell holds, while "shown" is read back from the cell's object,
        // so a reader can compare the state with its display.
        board.push_back({{"X", cell->X},
                         {"Y", cell->Y},
                         {"sign", SignName(cell->CurrentSign)},
                         {"number", cell->CurrentNumber},
                         {"shown", numhop::NumbersInstantiator::ReadDisplay(object)},
                         {"displays", object.ChildCount()},
                         {"screen", ScreenJson(object.transform.GetPosition())},
                         {"rect", RectJson(object)}});
    }
    return board;
}

// The result has the same keys whatever is loaded; what belongs to an absent manager stays null.
json GameJson(const engine::Engine& engine) {
    json scenes = json::array();
    for (int i = 0; i < engine.scenes.SceneCount(); ++i)
        scenes.push_back(engine.scenes.GetSceneAt(i)->BuildIndex());
    const engine::Scene* active = engine.scenes.GetActiveScene();
    // The ready flag and the language are static members and can be read without an instance. The
    // entries set to null here are filled in below once their manager is found.
    json game = {{"SDK_READY", numhop::GameManager::SDK_READY},
                 {"gameLang", numhop::I18N::gameLang},
                 {"IsLevelEnd", nullptr},
                 {"currentIncome", nullptr},
                 {"scenes", scenes},
                 {"activeScene", active ? json(active->BuildIndex()) : json(nullptr)},
                 {"loading", nullptr},
                 {"reducedMotion", engine.reducedMotion}};
    if (const numhop::GameManager* manager = numhop::GameManager::instance.TryGet()) {
        game["IsLevelEnd"] = manager->IsLevelEnd;
        game["currentIncome"] = manager->currentIncome;
    }
    if (const numhop::LoadingScreenManager* loading =
            numhop::LoadingScreenManager::instance.TryGet()) {
        // The manager can be there while its slider or text is not, so each handle is checked on
        // its own and falls back to 0 or an empty text.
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
    // A level that was never stored reads as LEVEL_DEFAULT, so a fresh save reports the default
    // level and the price that goes with it.
    int startNumberLevel = engine::Prefs().GetInt(UIUpgradeManager::START_NUMBER_LEVEL_PPREF,
                                                  UIUpgradeManager::LEVEL_DEFAULT);
    int incomeLevel = engine::Prefs().GetInt(UIUpgradeManager::INCOME_LEVEL_PPREF,
                                             UIUpgradeManager::LEVEL_DEFAULT);
    // Prices are worked out from the levels just read, so a level and its price in one report
    // belong together.
    return {{"StartNumberLevel", startNumberLevel},
            {"IncomeLevel", incomeLevel},
            {"StartNumberPrice", UIUpgradeManager::StartNumberUpgradePrice(startNumberLevel)},
            {"IncomePrice", UIUpgradeManager::IncomeUpgradePrice(incomeLevel)}};
}

// Rows keep the order in which BestLevels returns them, and nothing is sorted or cut here.
json LeaderboardJson(const engine::Store& store) {
    json board = json::array();
    for (const platform::BoardEntry& entry : platform::BestLevels(store.Levels())) {
        // The time of play appears twice: "day" as text for people and "playedAt" as the stored
        // value, which also tells apart levels played on one day.
        board.push_back({{"rank", entry.rank},
                         {"score", entry.record.score},
                         {"level", entry.record.level},
                         {"day", platform::DayText(entry.record.playedAt)},
                         {"playedAt", entry.record.playedAt},
                         {"moves", entry.record.moves},
                         {"coins", entry.record.coins},
                         {"seconds", entry.record.seconds},
                         {"latest", entry.latest}});
    }
    return board;
}

// The totals are summed up afresh from the store's levels on each call, so they include a level
// stored just before.
json StatisticsJson(const engine::Store& store) {
    platform::Statistics stats = platform::Summarize(store.Levels());
    return {{"levelsPlayed", stats.levelsPlayed},
            {"bestScore", stats.bestScore},
            {"recentAverage", stats.recentAverage},
            {"moves", stats.moves},
            {"coins", stats.coins},
            {"seconds", stats.seconds}};
}

}  // namespace app
