/*
 * Each key pressed this frame walks the bindings in order until PressIfUncovered finds a button
 * that a raycast at its centre reaches, then taps that point.
 */
#include "game/ui/keyboard_buttons.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_input.h"

namespace numhop {

bool PressIfUncovered(const std::string& button) {
    engine::Engine& world = engine::Engine::Current();
    engine::Button* found = engine::FindShownButton(world.scenes, button);
    if (!found || !found->Owner()->IsActiveInHierarchy()) return false;
    glm::vec2 point = engine::GetClickPoint(*found, world.screenSize);
    engine::SceneObject* hit = engine::RaycastInterface(world.scenes, point, world.screenSize);
    // The ray may hit a child of the button, such as a label, so the search goes up through the
    // parents.
    if (!hit || hit->GetComponentInParent<engine::Button>() != found) return false;
    // The tap itself, so the button clicks exactly as it would under a finger.
    engine::DispatchInterfaceTap(world.scenes, point, world.screenSize);
    return true;
}

void KeyboardButtons::Update() {
    const engine::Input& input = engine::GameInput();
    std::vector<engine::KeyCode> handled;
    for (const Binding& binding : bindings) {
        if (!input.GetKeyDown(binding.key)) continue;
        if (std::find(handled.begin(), handled.end(), binding.key) != handled.end()) continue;
        // Only a press that landed uses up the key; after a covered button, a later binding may
        // still take it.
        if (PressIfUncovered(binding.button)) handled.push_back(binding.key);
    }
}

}  // namespace numhop
