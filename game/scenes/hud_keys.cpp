#include "game/scenes/hud_keys.h"

#include "game/ui/keyboard_buttons.h"
#include "platform/leaderboard.h"
#include "platform/statistics_panel.h"

namespace numhop {

namespace {
// The buttons by the names the HUD gives them; the topmost first, though only the one
// that nothing covers can be pressed anyway.
constexpr const char* NOTICE = "PanelNotice";
// The privacy page and the about view lie over the settings.
constexpr const char* CLOSE_PRIVACY = "ButtonClosePrivacy";
constexpr const char* CLOSE_ABOUT = "ButtonCloseAbout";
constexpr const char* CLOSE_SETTINGS = "ButtonCloseSettings";
constexpr const char* NEXT_LEVEL = "ButtonNextLevel";
constexpr const char* MENU = "ButtonSetting";
constexpr const char* SOUND_TOGGLE = "ToggleSound";
constexpr const char* START_NUMBER_UPGRADE = "StartNumber";
constexpr const char* INCOME_UPGRADE = "Income";
}  // namespace

void AddHudKeys(engine::SceneObject* canvas) {
    const char* leaderboard = platform::Leaderboard::PANEL_NAME;
    auto* keys = canvas->AddComponent<KeyboardButtons>();
    for (engine::KeyCode key : {engine::keys::ESCAPE, engine::keys::SPACE, engine::keys::ENTER}) {
        keys->bindings.push_back({key, NOTICE});
        keys->bindings.push_back({key, platform::StatisticsPanel::PANEL_NAME});  // over the board
        keys->bindings.push_back({key, leaderboard});
    }
    keys->bindings.push_back({engine::keys::ESCAPE, CLOSE_PRIVACY});
    keys->bindings.push_back({engine::keys::ESCAPE, CLOSE_ABOUT});
    keys->bindings.push_back({engine::keys::ESCAPE, CLOSE_SETTINGS});
    // With nothing open, Esc on the board opens the menu, as on many a desktop game.
    keys->bindings.push_back({engine::keys::ESCAPE, MENU});
    keys->bindings.push_back({'m', SOUND_TOGGLE});
    keys->bindings.push_back({'1', START_NUMBER_UPGRADE});
    keys->bindings.push_back({'2', INCOME_UPGRADE});
    keys->bindings.push_back({engine::keys::SPACE, NEXT_LEVEL});
    keys->bindings.push_back({engine::keys::ENTER, NEXT_LEVEL});
}

}  // namespace numhop
