#include "game/scenes/privacy_panel.h"

#include <string>

#include "engine/engine.h"
#include "game/assets/colors.h"
#include "game/scenes/settings_view.h"
#include "game/scenes/ui_builder.h"
#include "game/services/lang.h"
#include "game/ui/ui_fields.h"

namespace numhop {

namespace {

using places::CENTRE;
using places::TOP;

/// The object that shows where the save lives; not a translation key.
constexpr const char* SAVE_LOCATION_NAME = "SaveLocation";
constexpr float CARD_HEIGHT = SETTINGS_CARD_SIZE.y;
// Small enough that the longer translations shrink little below the others.
constexpr float LINE_FONT = 44.0f;
constexpr float LINE_HEIGHT = 100.0f;
/// Between what the game keeps and how to delete it.
constexpr float PARAGRAPH_GAP = 60.0f;
// The location on a darker chip, smaller and in the secondary colour: a path is for
// copying, not for reading aloud.
constexpr glm::vec4 CHIP_COLOR = BACKDROP_BOTTOM;
constexpr float CHIP_HEIGHT = 100.0f;
constexpr float LOCATION_FONT = 40.0f;
/// The lines and the chip, centred between the title and the close button.
constexpr float BLOCK_HEIGHT = LINE_HEIGHT * 3 + PARAGRAPH_GAP + CHIP_HEIGHT;
constexpr float BLOCK_TOP =
    SETTINGS_VIEW_TITLE_BOTTOM +
    (CARD_HEIGHT - SETTINGS_VIEW_TITLE_BOTTOM - SETTINGS_VIEW_CLOSE_TOP - BLOCK_HEIGHT) * 0.5f;

engine::Text* AddLine(engine::SceneObject* card, const char* key, const char* english, float top) {
    return ui::Label(card, key, english, LINE_FONT,
                     {TOP, {0, top}, {SETTINGS_VIEW_CONTENT_WIDTH, LINE_HEIGHT}});
}

bool IsWebAddress(const std::string& location) {
    return location.starts_with("https://") || location.starts_with("http://");
}

}  // namespace

std::function<void()> BuildPrivacyPanel(engine::SceneObject* canvas) {
    engine::SceneObject* card = BuildSettingsView(canvas, {.name = "PanelPrivacy",
                                                           .titleKey = TEXT_PRIVACY,
                                                           .title = "Privacy Policy",
                                                           .closeName = "ButtonClosePrivacy",
                                                           .cardHeight = CARD_HEIGHT});
    AddLine(card, TEXT_PRIVACY1, "Your progress and scores stay on this device.", BLOCK_TOP);
    AddLine(card, TEXT_PRIVACY2, "NumHop sends nothing over the internet.",
            BLOCK_TOP + LINE_HEIGHT);
    const float deleteTop = BLOCK_TOP + LINE_HEIGHT * 2 + PARAGRAPH_GAP;
    engine::Text* howToDelete =
        AddLine(card, TEXT_PRIVACY3, "To delete them, delete this folder:", deleteTop);
    // A browser keeps the save in the site's storage, which the player clears, not a folder.
    engine::Text* howToClear =
        AddLine(card, TEXT_PRIVACY_SITE, "To delete them, clear this site's data:", deleteTop);
    engine::SceneObject* chip =
        ui::Panel(card, "SaveLocationChip",
                  {TOP, {0, deleteTop + LINE_HEIGHT}, {SETTINGS_VIEW_CONTENT_WIDTH, CHIP_HEIGHT}});
    ui::AddImage(chip, CHIP_COLOR)->cornerRadius = CHIP_RADIUS;
    engine::Text* location = ui::Label(
        chip, SAVE_LOCATION_NAME, "", LOCATION_FONT,
        {CENTRE, {0, 0}, {SETTINGS_VIEW_CONTENT_WIDTH - 40, CHIP_HEIGHT}}, TEXT_SECONDARY_COLOR);

    engine::Ref<engine::SceneObject> deleteLine(howToDelete->Owner());
    engine::Ref<engine::SceneObject> clearLine(howToClear->Owner());
    engine::Ref<engine::SceneObject> shownLocation(chip);
    engine::Ref<engine::Text> where(location);
    // Read as the page opens. With no save that outlasts the run there is nothing to
    // delete, and the page says only what stays and that nothing is sent.
    return ShowsView(card, [deleteLine, clearLine, shownLocation, where] {
        const std::string& saved = engine::Engine::Current().saveLocation;
        const bool site = IsWebAddress(saved);
        SetText(where, saved);
        SetShown(deleteLine, !saved.empty() && !site);
        SetShown(clearLine, site);
        SetShown(shownLocation, !saved.empty());
    });
}

}  // namespace numhop
