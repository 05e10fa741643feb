// Keys that press the interface's buttons: Esc closes what is open, Space and Enter go on.
// A key presses a button only where a finger could: the button is shown and nothing lies
// over its centre, so a key never reaches a hidden or covered control.
//
// Tab and Shift+Tab move the engine's focus through those buttons in reading order; while a
// button holds the focus, Enter and Space press it instead of what they are bound to.
#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/input.h"

namespace engine {
class Button;
}

namespace numhop {

class KeyboardButtons : public engine::Cloneable<KeyboardButtons, engine::Behaviour> {
public:
    struct Binding {
        engine::KeyCode key;
        /// The object that carries the button, found by name each time: some buttons come
        /// and go (the leaderboard's panel).
        std::string button;
    };
    /// Tried in order for each key pressed; the first button a finger could press there
    /// is pressed, and no other for that key in that frame.
    std::vector<Binding> bindings;
    /// The buttons that close what lies over the board: while a finger could press one,
    /// the engine hears that a back (a phone's, the browser's) has something to close.
    std::vector<std::string> closers;

    void Update() override;

private:
    /// Moves the focus for Tab and Shift+Tab, and presses the focused button for Enter and
    /// Space; the keys it used go into `handled`.
    void UseFocus(std::vector<engine::KeyCode>& handled);
};

/// True when a tap at the centre of `button` would reach it: shown, and nothing over it.
bool CouldPress(const std::string& button);

/// True when `button` is clicked by a tap at its centre: the tap was given to it.
bool PressIfUncovered(const std::string& button);
bool PressIfUncovered(engine::Button& button);

}  // namespace numhop
