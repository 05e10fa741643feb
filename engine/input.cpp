/*
 * Collects presses as they arrive and answers queries about them until EndFrame clears the
 * one-frame state.
 */
#include "engine/input.h"

#include <algorithm>

namespace engine {

bool Input::GetKeyDown(KeyCode key) const {
    return std::find(keysDown.begin(), keysDown.end(), key) != keysDown.end();
}

void Input::PressKey(KeyCode key) { keysDown.push_back(key); }

void Input::PressPointer(glm::vec2 screen) {
    pointer = screen;
    pointerHeld = true;
    pointerDown = true;
    pointerOver = true;
    taps.push_back(screen);
}

void Input::EndFrame() {
    keysDown.clear();
    taps.clear();
    pointerDown = false;
    pointerMoved = false;
    // Comes after pointerMoved is cleared, so a lifted finger's pointer leaving still counts as
    // news next frame.
    if (liftAtFrameEnd) {
        liftAtFrameEnd = false;
        ReleasePointer();
        SetPointerOver(false);
    }
}

}  // namespace engine
