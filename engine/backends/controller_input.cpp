#include "engine/backends/controller_input.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {
// Of the stick's reach (32767): past this a push counts; back inside the other it may again.
constexpr int PUSHED = 20000;
constexpr int RELEASED = 8000;
}  // namespace

KeyCode ControllerButtonKey(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return keys::UP;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return keys::DOWN;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return keys::LEFT;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return keys::RIGHT;
        case SDL_CONTROLLER_BUTTON_A:
            return keys::ENTER;
        case SDL_CONTROLLER_BUTTON_B:
            return keys::ESCAPE;
        case SDL_CONTROLLER_BUTTON_START:
            return keys::MENU;
        // The shoulders move the focus, as Tab and Shift+Tab do: the settings' toggles are
        // buttons a controller must reach too.
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return keys::TAB;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return keys::BACK_TAB;
        default:
            return 0;
    }
}

ControllerInput::ControllerInput() = default;

ControllerInput::~ControllerInput() {
    for (SDL_GameController* controller : open) SDL_GameControllerClose(controller);
    if (started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

KeyCode ControllerInput::MoveStick(int32_t controller, uint8_t axis, int16_t value) {
    if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return 0;
    bool& isPushed = pushed[{controller, axis}];
    int reach = std::abs(static_cast<int>(value));
    if (isPushed) {
        if (reach < RELEASED) isPushed = false;
        return 0;
    }
    if (reach < PUSHED) return 0;
    isPushed = true;
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) return value < 0 ? keys::LEFT : keys::RIGHT;
    return value < 0 ? keys::UP : keys::DOWN;  // SDL's y grows downwards
}

void ControllerInput::Handle(const SDL_Event& event, Input& input) {
    // Started with the first events rather than with the window, so that the first frame
    // does not wait for it (the rumble has started it by then, and this only counts it
    // again). Without controller support the game plays on from the keyboard: the rumble's
    // start-up already says so in its line.
    if (!tried) {
        tried = true;
        started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
    switch (event.type) {
        // Also sent for each controller already connected as the subsystem starts.
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which))
                open.push_back(controller);
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto gone = std::find_if(open.begin(), open.end(), [&](SDL_GameController* c) {
                return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) ==
                       event.cdevice.which;
            });
            if (gone == open.end()) break;
            SDL_GameControllerClose(*gone);
            open.erase(gone);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
            if (KeyCode key = ControllerButtonKey(event.cbutton.button)) input.PressKey(key);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (KeyCode key = MoveStick(event.caxis.which, event.caxis.axis, event.caxis.value))
                input.PressKey(key);
            break;
        default:
            break;
    }
}

}  // namespace engine
