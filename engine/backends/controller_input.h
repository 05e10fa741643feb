// A game controller plays as the keyboard does: its buttons and its left stick become the
// keys the game already answers (the arrows hop, Enter presses the focused button or goes
// on, Esc goes back, the menu key opens the settings), so every rule about which key
// presses what holds for the controller too.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/input.h"

struct _SDL_GameController;
union SDL_Event;

namespace engine {

/// The key a controller button stands for, or 0 for one the game does not use. The d-pad
/// is the arrows, A (the bottom face button) Enter, B Escape and Start the menu key.
KeyCode ControllerButtonKey(uint8_t button);

/// Controllers open while connected, plugged in and out at any time, and their left stick
/// turned into one arrow press per push: a push counts once the stick goes past most of
/// its reach and again only after it came back near the middle.
class ControllerInput {
public:
    ControllerInput();
    ~ControllerInput();
    ControllerInput(const ControllerInput&) = delete;
    ControllerInput& operator=(const ControllerInput&) = delete;

    /// Takes the controller events among the window's; others are left alone.
    void Handle(const SDL_Event& event, Input& input);
    /// The stick's move on `axis` (SDL's left x or y) to `value`: the key it presses, or 0.
    KeyCode MoveStick(int32_t controller, uint8_t axis, int16_t value);

private:
    bool tried = false;
    bool started = false;
    std::vector<_SDL_GameController*> open;
    std::map<std::pair<int32_t, uint8_t>, bool> pushed;  ///< per controller and axis
};

}  // namespace engine
