// A game controller plays as the keyboard does: a virtual one from SDL, plugged in while the
// game runs, its d-pad, buttons and stick pressing the game's keys.
#include "engine/backends/controller_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::KeyCode;
namespace keys = engine::keys;

class ControllerInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            GTEST_SKIP() << "no controller support: " << SDL_GetError();
        controllers = std::make_unique<engine::ControllerInput>();
    }
    void TearDown() override {
        controllers.reset();
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    /// The keys SDL's queued events press, through the controller input.
    std::vector<KeyCode> Pump() {
        SDL_JoystickUpdate();
        SDL_PumpEvents();
        engine::Input input;
        SDL_Event event;
        while (SDL_PollEvent(&event)) controllers->Handle(event, input);
        std::vector<KeyCode> pressed;
        for (KeyCode key :
             {keys::UP, keys::DOWN, keys::LEFT, keys::RIGHT, keys::ENTER, keys::ESCAPE, keys::MENU})
            if (input.GetKeyDown(key)) pressed.push_back(key);
        return pressed;
    }

    std::unique_ptr<engine::ControllerInput> controllers;
    int device = -1;
};

TEST(ControllerButtons, TheDpadHopsAGoesOnBGoesBackStartOpensTheMenuTheShouldersMoveTheFocus) {
    EXPECT_EQ(engine::ControllerButtonKey(SDL_CONTROLLER_BUTTON_DPAD_UP), keys::UP);
    EXPECT_EQ(engine::ControllerButtonKey(SDL_CONTROLLER_BUTTON_DPAD_DOWN), keys::DOWN);
    EXPECT_EQ(engine::ControllerButtonKey(SDL_CONTROLLER_BUTTON_DPAD_LEFT), keys::LEFT);
    EXPECT_EQ(engine::ControllerButtonKey(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), keys::RIGHT);
    EXPECT_EQ(engine::ControllerButtonKey(SDL_CONTROLLER_BUTTON_A), keys::ENTER);
    EXPECT_EQ(engine::ControllerButtonKey(SDL_CONTROLLER_BUTTON_B), keys::ESCAPE);
    EXPECT_EQ(engine::ControllerButtonKey(SDL_CONTROLLER_BUTTON_START), keys::MENU);
    EXPECT_EQ(engine::ControllerButtonKey(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), keys::TAB);
    EXPECT_EQ(engine::ControllerButtonKey(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), keys::BACK_TAB);
    EXPECT_EQ(engine::ControllerButtonKey(SDL_CONTROLLER_BUTTON_X), 0);
}

// One hop per push: held past most of its reach the stick presses once, and again only after
// it came back near the middle; a stick barely moved presses nothing.
TEST_F(ControllerInputTest, TheStickPressesOncePerPush) {
    const struct {
        Uint8 axis;
        Sint16 value;
        KeyCode pressed;
    } moves[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 6000, 0},
        {SDL_CONTROLLER_AXIS_LEFTX, 30000, keys::RIGHT},
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, 0},
        {SDL_CONTROLLER_AXIS_LEFTX, 12000, 0},
        {SDL_CONTROLLER_AXIS_LEFTX, 30000, 0},
        {SDL_CONTROLLER_AXIS_LEFTX, 0, 0},
        {SDL_CONTROLLER_AXIS_LEFTX, -30000, keys::LEFT},
        {SDL_CONTROLLER_AXIS_LEFTY, -30000, keys::UP},
        {SDL_CONTROLLER_AXIS_LEFTY, 2000, 0},
        {SDL_CONTROLLER_AXIS_LEFTY, 25000, keys::DOWN},
        {SDL_CONTROLLER_AXIS_RIGHTX, 30000, 0},
    };
    for (const auto& m : moves)
        EXPECT_EQ(controllers->MoveStick(7, m.axis, m.value), m.pressed)
            << static_cast<int>(m.axis) << " " << m.value;
}

// Plugged in while the game runs, a controller is opened and plays at once.
TEST_F(ControllerInputTest, AControllerPluggedInPlaysAtOnce) {
    device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device < 0) GTEST_SKIP() << "no virtual controller: " << SDL_GetError();
    Pump();  // the controller arrives
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(joystick, nullptr) << "opened as it was plugged in";
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    EXPECT_EQ(Pump(), std::vector<KeyCode>{keys::ENTER});
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    EXPECT_EQ(Pump(), std::vector<KeyCode>{keys::LEFT});
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 1);
    EXPECT_EQ(Pump(), std::vector<KeyCode>{keys::MENU});
}

}  // namespace
