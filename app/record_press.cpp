#include "app/record_press.h"

#include <cstdio>
#include <limits>
#include <optional>

#include "engine/collider.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_input.h"
#include "game/board/level_manager.h"
#include "game/board/waypoint.h"

namespace app {

namespace {

// The collider a tap at `point` reaches when the interface takes none, as the engine casts it.
const engine::SceneObject* BoardHit(engine::Engine& world, glm::vec2 point) {
    if (engine::RaycastInterface(world.scenes, point, world.screenSize)) return nullptr;
    engine::Camera* camera = world.MainCamera();
    if (!camera) return nullptr;
    engine::Ray ray = camera->ScreenPointToRay(point, world.screenSize);
    const engine::SceneObject* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (engine::SceneObject* root : world.scenes.Roots(engine::SceneManager::Kept::Include)) {
        for (engine::BoxCollider* collider : root->GetComponentsInChildren<engine::BoxCollider>()) {
            if (!collider->enabled) continue;
            std::optional<float> distance = collider->Raycast(ray);
            if (distance && *distance < nearestDistance) {
                nearestDistance = *distance;
                nearest = collider->Owner();
            }
        }
    }
    return nearest;
}

const engine::Button* ButtonHit(engine::Engine& world, glm::vec2 point) {
    engine::SceneObject* hit = engine::RaycastInterface(world.scenes, point, world.screenSize);
    return hit ? hit->GetComponentInParent<engine::Button>() : nullptr;
}

// A name a script line can carry as one token.
bool IsOneToken(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '#') return false;
    return true;
}

// "tap X Y" when `hit` is a cell whose centre, where the tap step presses, hits it too.
std::string TapStep(engine::Engine& world, const engine::SceneObject& hit) {
    const numhop::Waypoint* cell = hit.GetComponent<numhop::Waypoint>();
    const numhop::LevelManager* level = numhop::LevelManager::LiveInstance();
    engine::Camera* camera = world.MainCamera();
    if (!cell || !level || !camera || level->FindWaypoint(cell->X, cell->Y) != cell) return "";
    glm::vec3 centre = camera->WorldToScreenPoint(hit.transform.GetPosition(), world.screenSize);
    if (BoardHit(world, {centre.x, centre.y}) != &hit) return "";
    return "tap " + std::to_string(cell->X) + " " + std::to_string(cell->Y);
}

// "click NAME" when the click step would find this button and its click point hits it.
std::string ClickStep(engine::Engine& world, const engine::Button& button) {
    const std::string& name = button.Owner()->name;
    if (!IsOneToken(name) || engine::FindShownButton(world.scenes, name) != &button) return "";
    if (ButtonHit(world, engine::GetClickPoint(button, world.screenSize)) != &button) return "";
    return "click " + name;
}

// Nine significant digits give every float back exactly.
std::string Coordinate(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

}  // namespace

std::string PressStep(engine::Engine& world, glm::vec2 point) {
    std::string step;
    if (const engine::Button* button = ButtonHit(world, point))
        step = ClickStep(world, *button);
    else if (const engine::SceneObject* hit = BoardHit(world, point))
        step = TapStep(world, *hit);
    if (!step.empty()) return step;
    return "press " + Coordinate(point.x) + " " + Coordinate(point.y);
}

}  // namespace app
