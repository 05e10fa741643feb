// Input of one frame: keys pressed, the pointer, and taps waiting to be dispatched.
#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace engine {

/// Letters and digits are their lower-case ASCII codes; the rest are named here.
using KeyCode = int;
namespace keys {
constexpr KeyCode LEFT = 256;
constexpr KeyCode RIGHT = 257;
constexpr KeyCode UP = 258;
constexpr KeyCode DOWN = 259;
constexpr KeyCode ESCAPE = 260;
constexpr KeyCode SPACE = 261;
constexpr KeyCode F11 = 262;
/// Return and the keypad's Enter alike.
constexpr KeyCode ENTER = 263;
constexpr KeyCode TAB = 264;
/// Tab with Shift held, which steps back.
constexpr KeyCode BACK_TAB = 265;
/// The key that opens a game's menu: a controller's Start.
constexpr KeyCode MENU = 266;
}  // namespace keys

class Input {
public:
    /// True in the frame in which the key went down.
    bool GetKeyDown(KeyCode key) const;
    /// The pointer in screen pixels, origin top left.
    glm::vec2 PointerPosition() const { return pointer; }
    bool IsPointerHeld() const { return pointerHeld; }
    /// True in the frame in which the pointer went down.
    bool GetPointerDown() const { return pointerDown; }
    /// True while a mouse is over the window, or since the last touch of the screen; false
    /// until the pointer first moves or presses, and once it leaves the window.
    bool IsPointerOver() const { return pointerOver; }

    void PressKey(KeyCode key);
    /// True: the pointer only hovers where a press put it. A scripted run in a window sets
    /// it, so the mouse that happens to rest over the window is not drawn where no step
    /// pointed.
    bool ignoresHover = false;

    void MovePointer(glm::vec2 screen) {
        if (ignoresHover) return;
        pointerMoved = pointerMoved || screen != pointer || !pointerOver;
        pointer = screen;
        pointerOver = true;
    }
    /// The mouse left the window (false) or came back into it (true).
    void SetPointerOver(bool over) {
        pointerMoved = pointerMoved || over != pointerOver;
        pointerOver = over;
    }
    /// A press of the pointer or a touch at a screen point: a tap this frame.
    void PressPointer(glm::vec2 screen);
    /// A finger's tap at a screen point: a press this frame, and the finger lifts as the
    /// frame ends, so no pointer stays over the window after it.
    void TouchAt(glm::vec2 screen) {
        PressPointer(screen);
        liftAtFrameEnd = true;
    }
    void ReleasePointer() { pointerHeld = false; }

    const std::vector<glm::vec2>& Taps() const { return taps; }
    /// True when anything came in since the last frame: a key, a tap or a pointer move.
    bool HasNews() const { return !keysDown.empty() || !taps.empty() || pointerMoved; }
    /// Forgets what happened this frame; called after the frame ran.
    void EndFrame();

private:
    std::vector<KeyCode> keysDown;
    std::vector<glm::vec2> taps;
    glm::vec2 pointer{0.0f};
    bool pointerHeld = false;
    bool pointerDown = false;
    bool pointerMoved = false;
    bool pointerOver = false;
    bool liftAtFrameEnd = false;
};

}  // namespace engine
