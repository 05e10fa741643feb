/*
 * Turns a pointer press into a script line, trying names first and coordinates last. PressStep
 * asks which button the point hits and, only if there is none, which board object. TapStep and
 * ClickStep then repeat the hit test from the point a replay would press, and give nothing unless
 * it lands on the same object. An empty answer becomes a press step with the raw point, so a press
 * always yields a line.
 */
#include "app/record_press.h"

#include <limits>
#include <optional>

#include "app/script.h"
#include "engine/collider.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_input.h"
#include "game/board/level_manager.h"
#include "game/board/waypoint.h"

namespace app {

namespace {

// The collider a tap at `point` reaches when the interface takes none, as the engine casts it.
const engine::SceneObject* BoardHit(engine::Engine& world, glm::vec2 point) {
    // Anything of the interface under the point hides the board, even when it is not a button.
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
            // The strict comparison keeps the first collider found when two are equally near.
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
    // The search goes up from the object hit, so a press on something inside a button counts as
    // that button.
    return hit ? hit->GetComponentInParent<engine::Button>() : nullptr;
}

// "tap X Y" when `hit` is a cell whose centre, where the tap step presses, hits it too.
std::optional<ScriptStep> TapStep(engine::Engine& world, const engine::SceneObject& hit) {
    const numhop::Waypoint* cell = hit.GetComponent<numhop::Waypoint>();
    const numhop::LevelManager* level = numhop::LevelManager::LiveInstance();
    engine::Camera* camera = world.MainCamera();
    // The level must find this very cell under its X and Y, because those two numbers are all that
    // the tap step carries.
    if (!cell || !level || !camera || level->FindWaypoint(cell->X, cell->Y) != cell)
        return std::nullopt;
    glm::vec3 centre = camera->WorldToScreenPoint(hit.transform.GetPosition(), world.screenSize);
    if (BoardHit(world, {centre.x, centre.y}) != &hit) return std::nullopt;
    return ScriptStep{.kind = ScriptStep::Kind::Tap, .x = cell->X, .y = cell->Y};
}

// "click NAME" when the click step would find this button and its click point hits it.
std::optional<ScriptStep> ClickStep(engine::Engine& world, const engine::Button& button) {
    const std::string& name = button.Owner()->name;
    // Buttons may share a name, and a step can name only the one that FindShownButton returns.
    if (!IsScriptToken(name) || engine::FindShownButton(world.scenes, name) != &button)
        return std::nullopt;
    if (ButtonHit(world, engine::GetClickPoint(button, world.screenSize)) != &button)
        return std::nullopt;
    return ScriptStep{.kind = ScriptStep::Kind::Click, .name = name};
}

}  // namespace

std::string PressStep(engine::Engine& world, glm::vec2 point) {
    std::optional<ScriptStep> step;
    // A button that ClickStep turns down is not tried against the board; it goes straight to the
    // press step.
    if (const engine::Button* button = ButtonHit(world, point))
        step = ClickStep(world, *button);
    else if (const engine::SceneObject* hit = BoardHit(world, point))
        step = TapStep(world, *hit);
    return StepLine(step.value_or(ScriptStep{.kind = ScriptStep::Kind::Press, .point = point}));
}

}  // namespace app
