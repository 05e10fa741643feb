#include "game/scenes/settings_view.h"

#include "engine/object.h"
#include "engine/ui/fit_in_canvas.h"
#include "game/assets/colors.h"
#include "game/assets/game_art.h"
#include "game/scenes/ui_builder.h"

namespace numhop {

namespace {

using places::BOTTOM;
using places::CENTRE;
using places::TOP;

/// As dark as the shade behind the settings: over them it darkens them once more, so the
/// view reads as the one in front.
constexpr glm::vec4 SHADE{0.0f, 0.0f, 0.0f, 0.55f};
/// The panels' colour, opaque: through a card that lets a little through, the settings'
/// buttons would show.
constexpr glm::vec4 CARD_COLOR{glm::vec3(PANEL_COLOR), 1.0f};
constexpr float TITLE_FONT = 90.0f;

std::function<void()> Shows(engine::SceneObject* object, bool show) {
    engine::Ref<engine::SceneObject> bound(object);
    return [bound, show] {
        if (bound.IsValid()) bound->SetActive(show);
    };
}

}  // namespace

engine::SceneObject* BuildSettingsView(engine::SceneObject* canvas, const SettingsViewDef& def) {
    engine::SceneObject* view = ui::FullScreen(canvas, def.name);
    ui::AddImage(view, SHADE);
    engine::SceneObject* card =
        ui::Panel(view, "Card", {CENTRE, {0, 0}, {SETTINGS_VIEW_WIDTH, def.cardHeight}});
    card->AddComponent<engine::FitInCanvas>();
    ui::AddImage(card, CARD_COLOR);
    ui::Raise(card, PANEL_RADIUS);
    ui::Label(card, def.titleKey, def.title, TITLE_FONT,
              {TOP, {0, 60}, {SETTINGS_VIEW_CONTENT_WIDTH, 120}});
    engine::Button* close = ui::MakeButton(card, def.closeName, {BOTTOM, {0, -60}, {400, 130}},
                                           QUIET_BUTTON_COLOR, Shows(view, false));
    ui::Raise(close->Owner(), BUTTON_RADIUS);
    ui::AddArt(ui::Panel(close->Owner(), "Close", {CENTRE, {0, 0}, {110, 110}}), CLOSE_ART,
               TEXT_COLOR);
    view->SetActive(false);
    return card;
}

std::function<void()> ShowsView(engine::SceneObject* card, std::function<void()> beforeShowing) {
    std::function<void()> show = Shows(card->Parent(), true);
    if (!beforeShowing) return show;
    return [beforeShowing, show] {
        beforeShowing();
        show();
    };
}

}  // namespace numhop
