/*
 * Shows totals over the stored levels as a column of icons and numbers. ShowPanel summarises the
 * levels, puts the results in a table of lines, sizes the card from the table's length and lets
 * AddLine place each row. The numbers are read once per call, so a panel already open keeps the
 * old ones. The class holds no state; the panel lives in the scene.
 */
#include "platform/statistics_panel.h"

#include <span>
#include <string>

#include "engine/engine.h"
#include "platform/box_icons.h"
#include "platform/panel_parts.h"
#include "platform/score_board.h"

namespace platform {

namespace {
/// Over the leaderboard's panel, which it is opened from.
constexpr int PANEL_SORT_ORDER = 110;
constexpr float CARD_WIDTH = 760.0f;
constexpr float FIRST_LINE = 60.0f;
constexpr float TITLE_HEIGHT = 130.0f;
constexpr float LINE_HEIGHT = 110.0f;
constexpr float BOTTOM_MARGIN = 40.0f;
constexpr float ICON_LEFT = 100.0f;
// Not a point: x is the column's left edge and y its width, so it runs from 220 to 680 on the 760
// wide card.
constexpr glm::vec2 NUMBER_COLUMN{220.0f, 460.0f};
constexpr float FONT_SIZE = 64.0f;

// The name and the icon are borrowed, so what they point to must outlive the line; the text is
// owned.
struct Line {
    const char* name;
    std::span<const IconBox> icon;
    std::string text;
    bool gold;  // the best score and the coins, in the colours they have elsewhere
};

void AddLine(engine::SceneObject* card, const Line& line, int row) {
    // Row 0 starts at 60 + 130 = 190 and row 5 at 740.
    float top = FIRST_LINE + TITLE_HEIGHT + LINE_HEIGHT * static_cast<float>(row);
    const glm::vec4& color = line.gold ? PANEL_BEST_COLOR : PANEL_TEXT_COLOR;
    std::string iconName = std::string(line.name) + "Icon";
    // Half of the height left over centres the icon in its row.
    AddBoxIcon(card, iconName.c_str(), {ICON_LEFT, top + (LINE_HEIGHT - ICON_SIZE) * 0.5f},
               line.icon, color);
    AddCardText(card, line.name, line.text, {NUMBER_COLUMN.x, top}, {NUMBER_COLUMN.y, LINE_HEIGHT},
                FONT_SIZE, color);
}
}  // namespace

StatisticsPanel& StatisticsPanel::Get() {
    static StatisticsPanel panel;
    return panel;
}

void StatisticsPanel::ShowPanel() {
    Statistics stats = Summarize(engine::Prefs().Levels());
    engine::GameEvents().Add("statistics", "show", {{"levels", stats.levelsPlayed}});
    // The order here is the order on the card; a line added makes the card taller by itself, since
    // the height uses the count.
    const Line lines[] = {
        {"LevelsPlayed", STACK_ICON, std::to_string(stats.levelsPlayed), false},
        {"BestScore", TROPHY_ICON, std::to_string(stats.bestScore), true},
        {"RecentAverage", AVERAGE_ICON, std::to_string(stats.recentAverage), false},
        {"Moves", HOP_ICON, std::to_string(stats.moves), false},
        {"Coins", COIN_ICON, std::to_string(stats.coins), true},
        {"TimePlayed", CLOCK_ICON, DurationText(stats.seconds), false},
    };
    constexpr int count = static_cast<int>(std::size(lines));
    // Six lines give 60 + 130 + 660 + 40 = 890; the last row ends at 850, which leaves the bottom
    // margin.
    float height = FIRST_LINE + TITLE_HEIGHT + LINE_HEIGHT * count + BOTTOM_MARGIN;
    engine::SceneObject* card = MakePanel(PANEL_NAME, PANEL_SORT_ORDER, {CARD_WIDTH, height});
    AddBoxIcon(card, "Title", {(CARD_WIDTH - ICON_SIZE) * 0.5f, FIRST_LINE + 10.0f}, LIST_ICON,
               PANEL_TEXT_COLOR);
    for (int row = 0; row < count; ++row) AddLine(card, lines[row], row);
}

}  // namespace platform
