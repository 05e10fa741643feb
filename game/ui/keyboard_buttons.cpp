/*
 * Turns key presses into taps on interface buttons. Each update serves the focus first, then the
 * key bindings, and last tells the engine whether a closing button can be pressed. The list of
 * handled keys links the first two steps, so that one key press does not act twice in a frame.
 */
#include "game/ui/keyboard_buttons.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/interface_focus.h"
#include "engine/ui/ui_input.h"

namespace numhop {

namespace {
constexpr engine::KeyCode PRESS_KEYS[] = {engine::keys::ENTER, engine::keys::SPACE};
}  // namespace

bool CouldPress(const std::string& button) {
    engine::Engine& world = engine::Engine::Current();
    engine::Button* found = engine::FindShownButton(world.scenes, button);
    return found && engine::TapReaches(world.scenes, *found, world.screenSize);
}

// A name that matches no shown button gives false, which lets Update go on to the key's next
// binding.
bool PressIfUncovered(const std::string& button) {
    engine::Engine& world = engine::Engine::Current();
    engine::Button* found = engine::FindShownButton(world.scenes, button);
    return found && PressIfUncovered(*found);
}

bool PressIfUncovered(engine::Button& button) {
    engine::Engine& world = engine::Engine::Current();
    if (!engine::TapReaches(world.scenes, button, world.screenSize)) return false;
    // The tap itself, so the button clicks exactly as it would under a finger.
    engine::DispatchInterfaceTap(world.scenes, engine::GetClickPoint(button, world.screenSize),
                                 world.screenSize);
    return true;
}

void KeyboardButtons::UseFocus(std::vector<engine::KeyCode>& handled) {
    engine::Engine& world = engine::Engine::Current();
    const engine::Input& input = world.input;
    if (input.GetKeyDown(engine::keys::TAB)) world.focus.Move(world.scenes, world.screenSize, 1);
    if (input.GetKeyDown(engine::keys::BACK_TAB))
        world.focus.Move(world.scenes, world.screenSize, -1);
    // Checked after the moves, so Tab and Enter in the same frame press the button that has just
    // received the focus.
    engine::Button* focused = world.focus.Check(world.scenes, world.screenSize);
    if (!focused) return;
    bool pressed = std::any_of(std::begin(PRESS_KEYS), std::end(PRESS_KEYS),
                               [&](engine::KeyCode key) { return input.GetKeyDown(key); });
    if (!pressed) return;
    PressIfUncovered(*focused);
    // Both keys count as used whichever was pressed, and even if the tap did not reach the button:
    // while a button has the focus, their bindings stay out of it for this frame.
    handled.insert(handled.end(), std::begin(PRESS_KEYS), std::end(PRESS_KEYS));
}

void KeyboardButtons::Update() {
    const engine::Input& input = engine::GameInput();
    std::vector<engine::KeyCode> handled;
    // Must run before the bindings, which skip the keys it puts into the list.
    UseFocus(handled);
    for (const Binding& binding : bindings) {
        if (!input.GetKeyDown(binding.key)) continue;
        if (std::find(handled.begin(), handled.end(), binding.key) != handled.end()) continue;
        // A key is used up only by a press that went through. If its first button is hidden or
        // covered, a later binding of the same key still gets its try.
        if (PressIfUncovered(binding.button)) handled.push_back(binding.key);
    }
    engine::Engine& world = engine::Engine::Current();
    // Worked out after this frame's presses; with no closers listed the result is false.
    if (world.tracksBack)
        world.backCloses = std::any_of(closers.begin(), closers.end(), CouldPress);
}

}  // namespace numhop
