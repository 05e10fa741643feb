#include "platform/statistics_panel.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "platform/panel_parts.h"
#include "platform/score_board.h"

namespace platform {

namespace {
/// Over the leaderboard's panel, which it is opened from. Everything is placed from the
/// card's top left corner, in reference pixels: the title, then a line a figure with its
/// icon in one column, its word in the next and its number in the last.
constexpr int PANEL_SORT_ORDER = 110;
constexpr float FIRST_LINE = 180.0f;
constexpr float LINE_HEIGHT = 120.0f;
constexpr float ICON_SIZE = 72.0f;
constexpr glm::vec2 WORD_COLUMN{140.0f, 540.0f};
constexpr glm::vec2 NUMBER_COLUMN{680.0f, 240.0f};
constexpr float WORD_FONT_SIZE = 44.0f;
constexpr float NUMBER_FONT_SIZE = 64.0f;
constexpr float BUTTON_GAP = 40.0f;

struct Line {
    const char* name;
    const char* art;
    const std::string& word;
    std::string number;
    bool gold;  // the best score and the coins, in the colour they have elsewhere
};

// The coin is drawn in its own colours, as everywhere; the other icons take the line's.
glm::vec4 IconColor(const Line& line, const glm::vec4& color) {
    return line.art == std::string(COIN_ART) ? PANEL_TEXT_COLOR : color;
}

void AddLine(engine::SceneObject* card, const Line& line, int row) {
    float top = FIRST_LINE + LINE_HEIGHT * static_cast<float>(row);
    const glm::vec4& color = line.gold ? PANEL_BEST_COLOR : PANEL_TEXT_COLOR;
    std::string name = line.name;
    AddIcon(card, (name + "Icon").c_str(), line.art,
            {PANEL_MARGIN, top + (LINE_HEIGHT - ICON_SIZE) * 0.5f}, ICON_SIZE,
            IconColor(line, color));
    AddCardText(card, (name + "Label").c_str(), line.word, {WORD_COLUMN.x, top},
                {WORD_COLUMN.y, LINE_HEIGHT}, WORD_FONT_SIZE, PANEL_LABEL_COLOR);
    AddCardText(card, line.name, line.number, {NUMBER_COLUMN.x, top},
                {NUMBER_COLUMN.y, LINE_HEIGHT}, NUMBER_FONT_SIZE, color);
}
}  // namespace

StatisticsPanel& StatisticsPanel::Get() {
    static StatisticsPanel panel;
    return panel;
}

void StatisticsPanel::ShowPanel(float minHeight) {
    Statistics stats = Summarize(engine::Prefs().Levels());
    engine::GameEvents().Add("statistics", "show", {{"levels", stats.levelsPlayed}});
    const Line lines[] = {
        {"LevelsPlayed", STACK_ART, words.levelsPlayed, std::to_string(stats.levelsPlayed), false},
        {"BestScore", TROPHY_ART, words.bestScore, std::to_string(stats.bestScore), true},
        {"RecentAverage", AVERAGE_ART, words.average, std::to_string(stats.recentAverage), false},
        {"Moves", HOP_ART, words.hops, std::to_string(stats.moves), false},
        {"Coins", COIN_ART, words.coinsEarned, std::to_string(stats.coins), true},
        {"TimePlayed", CLOCK_ART, words.timePlayed, DurationText(stats.seconds), false},
    };
    constexpr int count = static_cast<int>(std::size(lines));
    float height =
        FIRST_LINE + LINE_HEIGHT * count + BUTTON_GAP + PANEL_BUTTON_HEIGHT + PANEL_MARGIN;
    engine::SceneObject* card =
        MakePanel(PANEL_NAME, PANEL_SORT_ORDER, {PANEL_CARD_WIDTH, std::max(height, minHeight)});
    AddPanelTitle(card, words.title);
    for (int row = 0; row < count; ++row) AddLine(card, lines[row], row);
}

}  // namespace platform
