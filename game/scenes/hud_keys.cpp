#include "game/scenes/hud_keys.h"

#include "game/assets/colors.h"
#include "game/scenes/ui_builder.h"
#include "game/ui/focus_ring.h"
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
/// Reference pixels of the focus ring: a line that reads on the dark cards as on the
/// buttons' blue and green, off the button's edge by a little more than its width.
constexpr float RING_WIDTH = 6.0f;
constexpr float RING_GAP = 10.0f;
}  // namespace

void AddHudKeys(engine::SceneObject* canvas) {
    const char* leaderboard = platform::Leaderboard::PANEL_NAME;
    auto* keys = canvas->AddComponent<KeyboardButtons>();
    for (engine::KeyCode key : {engine::keys::ESCAPE, engine::keys::SPACE, engine::keys::ENTER}) {
        keys->bindings.push_back({key, NOTICE});
        keys->bindings.push_back({key, platform::StatisticsPanel::PANEL_NAME});  // over the board
        keys->bindings.push_back({key, leaderboard});
    }
    for (const char* closer : {CLOSE_PRIVACY, CLOSE_ABOUT, CLOSE_SETTINGS})
        keys->bindings.push_back({engine::keys::ESCAPE, closer});
    // A phone's back closes what Esc closes; on the bare board it leaves, as back does.
    keys->closers = {NOTICE,      platform::StatisticsPanel::PANEL_NAME,
                     leaderboard, CLOSE_PRIVACY,
                     CLOSE_ABOUT, CLOSE_SETTINGS};
    // With nothing open, Esc on the board opens the menu, as on many a desktop game.
    keys->bindings.push_back({engine::keys::ESCAPE, MENU});
    keys->bindings.push_back({engine::keys::MENU, MENU});
    keys->bindings.push_back({'m', SOUND_TOGGLE});
    keys->bindings.push_back({'1', START_NUMBER_UPGRADE});
    keys->bindings.push_back({'2', INCOME_UPGRADE});
    // The win panel's one way on is also its way out: Esc leaves it as Next does.
    for (engine::KeyCode key : {engine::keys::SPACE, engine::keys::ENTER, engine::keys::ESCAPE})
        keys->bindings.push_back({key, NEXT_LEVEL});
}

void AddFocusRing(engine::SceneObject* canvas) {
    auto* ring = canvas->AddComponent<FocusRing>();
    ring->color = GOLD_COLOR;
    ring->width = RING_WIDTH;
    ring->gap = RING_GAP;
    ring->cornerRadius = BUTTON_RADIUS;
}

}  // namespace numhop
