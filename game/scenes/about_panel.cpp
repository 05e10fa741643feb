/*
 * Stacks the about view from the top of a settings-style card: icon, name, version beside licence,
 * then one line per credit. The offsets form a chain, each the one above it plus that block's
 * height and a gap, so changing one height moves what lies below it. BuildAboutPanel works out the
 * card's height from the running build's credits, has BuildSettingsView make the card, fills it
 * and hands back the function that shows it.
 */
#include "game/scenes/about_panel.h"

#include <string>

#include "game/assets/colors.h"
#include "game/assets/game_art.h"
#include "game/scenes/about_credits.h"
#include "game/scenes/settings_view.h"
#include "game/scenes/ui_builder.h"
#include "game/services/lang.h"

namespace numhop {

namespace {

using places::TOP;

constexpr float ICON_SIZE = 130.0f;
constexpr float NAME_TOP = SETTINGS_VIEW_TITLE_BOTTOM + ICON_SIZE + 10.0f;
constexpr float NAME_FONT = 72.0f;
constexpr float NAME_HEIGHT = 90.0f;
// Headings in the secondary colour over the values in white, the version and the licence
// side by side.
constexpr float HEADING_FONT = 44.0f;
constexpr float HEADING_HEIGHT = 60.0f;
constexpr float VALUE_FONT = 56.0f;
constexpr float VALUE_HEIGHT = 70.0f;
constexpr float FACTS_TOP = NAME_TOP + NAME_HEIGHT + 30.0f;
// The column centres lie 225 either side of the middle and each column is 420 wide, so the right
// one runs from 15 to 435 and 30 stays free between them. A width above 450 would make them
// overlap.
constexpr float COLUMN_OFFSET = 225.0f;
constexpr float COLUMN_WIDTH = 420.0f;
constexpr float CREDITS_TOP = FACTS_TOP + HEADING_HEIGHT + VALUE_HEIGHT + 40.0f;
constexpr float CREDIT_FONT = 40.0f;
constexpr float CREDIT_HEIGHT = 54.0f;
constexpr float CREDITS_BOTTOM_MARGIN = 40.0f;

/// A heading over its value, centred `x` from the card's middle.
void AddFact(engine::SceneObject* card, float x, const char* key, const char* heading,
             const char* name, const char* value) {
    ui::Label(card, key, heading, HEADING_FONT,
              {TOP, {x, FACTS_TOP}, {COLUMN_WIDTH, HEADING_HEIGHT}}, TEXT_SECONDARY_COLOR);
    ui::Label(card, name, value, VALUE_FONT,
              {TOP, {x, FACTS_TOP + HEADING_HEIGHT}, {COLUMN_WIDTH, VALUE_HEIGHT}});
}

}  // namespace

std::function<void()> BuildAboutPanel(engine::SceneObject* canvas) {
    const auto credits = BuildCredits();
    const float listTop = CREDITS_TOP + HEADING_HEIGHT;
    // The height is needed before the card exists, so it is counted, not measured: 14 desktop
    // credits take 756, the browser's 12 take 648.
    const float cardHeight = listTop + CREDIT_HEIGHT * static_cast<float>(credits.size()) +
                             CREDITS_BOTTOM_MARGIN + SETTINGS_VIEW_CLOSE_TOP;
    engine::SceneObject* card = BuildSettingsView(canvas, {.name = "PanelAbout",
                                                           .titleKey = TEXT_ABOUT,
                                                           .title = "About",
                                                           .closeName = "ButtonCloseAbout",
                                                           .cardHeight = cardHeight});
    ui::AddArt(ui::Panel(card, "AboutIcon",
                         {TOP, {0, SETTINGS_VIEW_TITLE_BOTTOM}, {ICON_SIZE, ICON_SIZE}}),
               APP_ICON_ART, GOLD_COLOR);
    ui::Label(card, "AboutName", "NumHop", NAME_FONT,
              {TOP, {0, NAME_TOP}, {SETTINGS_VIEW_CONTENT_WIDTH, NAME_HEIGHT}});
    AddFact(card, -COLUMN_OFFSET, TEXT_VERSION, "Version", "AboutVersion", NUMHOP_VERSION);
    AddFact(card, COLUMN_OFFSET, TEXT_LICENSE, "License", "AboutLicense", "MIT");
    ui::Label(card, TEXT_CREDITS, "Made with", HEADING_FONT,
              {TOP, {0, CREDITS_TOP}, {SETTINGS_VIEW_CONTENT_WIDTH, HEADING_HEIGHT}},
              TEXT_SECONDARY_COLOR);
    float top = listTop;
    for (size_t i = 0; i < credits.size(); ++i) {
        // The index keeps the object names apart, from Credit0 upwards.
        ui::Label(card, "Credit" + std::to_string(i), std::string(credits[i]), CREDIT_FONT,
                  {TOP, {0, top}, {SETTINGS_VIEW_CONTENT_WIDTH, CREDIT_HEIGHT}});
        // The same step cardHeight counts per credit; a different one here would leave a gap or
        // run into the close button.
        top += CREDIT_HEIGHT;
    }
    return ShowsView(card);
}

}  // namespace numhop
