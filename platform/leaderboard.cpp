#include "platform/leaderboard.h"

#include <string>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "platform/box_icons.h"
#include "platform/panel_parts.h"
#include "platform/score_board.h"
#include "platform/statistics_panel.h"

namespace platform {

namespace {
/// Above the game's own interface. Rows run down from the card's top edge.
constexpr int PANEL_SORT_ORDER = 100;
constexpr float CARD_WIDTH = 760.0f;
constexpr float SCORES_HEIGHT = 620.0f;  // the title, the best before and the new score
constexpr float LINE_HEIGHT = 130.0f;
constexpr float FIRST_LINE = 60.0f;

/// The board under the scores: a row of column icons, then one row per level.
constexpr float BOARD_TOP = 570.0f;
constexpr float HEADER_HEIGHT = 60.0f;
constexpr float ROW_HEIGHT = 58.0f;
constexpr float ROW_FONT_SIZE = 40.0f;
constexpr float HEADER_ICON_SCALE = 0.6f;
/// The columns: rank, score, level, day; x and width of each.
constexpr glm::vec2 RANK_COLUMN{30.0f, 80.0f};
constexpr glm::vec2 SCORE_COLUMN{110.0f, 250.0f};
constexpr glm::vec2 LEVEL_COLUMN{360.0f, 120.0f};
constexpr glm::vec2 DAY_COLUMN{480.0f, 250.0f};
/// The button to the statistics, under everything else.
constexpr float STATS_BUTTON_SIZE = 110.0f;
constexpr float BOTTOM_MARGIN = 30.0f;

engine::SceneObject* AddNumber(engine::SceneObject* card, const char* name, int number, int row,
                               float fontSize, const glm::vec4& color) {
    float top = FIRST_LINE + LINE_HEIGHT * static_cast<float>(row);
    return AddCardText(card, name, std::to_string(number), {200.0f, top}, {420.0f, LINE_HEIGHT},
                       fontSize, color);
}

float IconTop(int row) {
    return FIRST_LINE + LINE_HEIGHT * static_cast<float>(row) + (LINE_HEIGHT - ICON_SIZE) * 0.5f;
}

float BoardHeight(size_t rows) {
    if (rows == 0) return 0.0f;
    return HEADER_HEIGHT + ROW_HEIGHT * static_cast<float>(rows);
}

void AddHeaderIcon(engine::SceneObject* board, const char* name, glm::vec2 column,
                   std::span<const IconBox> icon) {
    float size = ICON_SIZE * HEADER_ICON_SCALE;
    AddBoxIcon(board, name, {column.x + (column.y - size) * 0.5f, (HEADER_HEIGHT - size) * 0.5f},
               icon, PANEL_TEXT_COLOR, HEADER_ICON_SCALE);
}

void AddCell(engine::SceneObject* row, const char* name, const std::string& text, glm::vec2 column,
             const glm::vec4& color) {
    AddCardText(row, name, text, {column.x, 0.0f}, {column.y, ROW_HEIGHT}, ROW_FONT_SIZE, color);
}

// Rank, score, level and day by number alone, under a podium, bars, a flag and a calendar;
// the level just played, when it is on the board, on a lighter band in gold.
void AddBoard(engine::SceneObject* card, const std::vector<BoardEntry>& entries) {
    if (entries.empty()) return;
    engine::SceneObject* board =
        PlaceInCard(card, "Board", {0.0f, BOARD_TOP}, {CARD_WIDTH, BoardHeight(entries.size())});
    AddHeaderIcon(board, "RankIcon", RANK_COLUMN, PODIUM_ICON);
    AddHeaderIcon(board, "ScoreIcon", SCORE_COLUMN, CLIMB_ICON);
    AddHeaderIcon(board, "LevelIcon", LEVEL_COLUMN, FLAG_ICON);
    AddHeaderIcon(board, "DayIcon", DAY_COLUMN, CALENDAR_ICON);
    for (const BoardEntry& entry : entries) {
        float top = HEADER_HEIGHT + ROW_HEIGHT * static_cast<float>(entry.rank - 1);
        std::string name = "Row" + std::to_string(entry.rank);
        engine::SceneObject* row =
            PlaceInCard(board, name.c_str(), {0.0f, top}, {CARD_WIDTH, ROW_HEIGHT});
        if (entry.latest) {
            row->name = "Latest";
            row->AddComponent<engine::Image>()->color = PANEL_BAND_COLOR;
        }
        const glm::vec4& color = entry.latest ? PANEL_BEST_COLOR : PANEL_TEXT_COLOR;
        AddCell(row, "Rank", std::to_string(entry.rank), RANK_COLUMN, color);
        AddCell(row, "Score", std::to_string(entry.record.score), SCORE_COLUMN, color);
        AddCell(row, "Level", std::to_string(entry.record.level), LEVEL_COLUMN, color);
        AddCell(row, "Day", DayText(entry.record.playedAt), DAY_COLUMN, color);
    }
}

// A list icon on a button: the player's statistics open over the board.
void AddStatisticsButton(engine::SceneObject* card, float top) {
    engine::SceneObject* button =
        PlaceInCard(card, STATISTICS_BUTTON_NAME, {(CARD_WIDTH - STATS_BUTTON_SIZE) * 0.5f, top},
                    glm::vec2(STATS_BUTTON_SIZE));
    button->AddComponent<engine::Image>()->color = PANEL_BUTTON_COLOR;
    button->AddComponent<engine::Button>()->onClick.AddListener(
        [] { StatisticsPanel::Get().ShowPanel(); });
    float inset = (STATS_BUTTON_SIZE - ICON_SIZE) * 0.5f;
    AddBoxIcon(button, "StatisticsIcon", {inset, inset}, LIST_ICON, PANEL_TEXT_COLOR);
}
}  // namespace

Leaderboard& Leaderboard::Get() {
    static Leaderboard leaderboard;
    return leaderboard;
}

// Figures by icon and number: a podium over the card, a cup by the best before, climbing
// bars by the new score; a new best gets the arrow up and the cup beside it, in gold. Under
// them the player's own board of the ten best levels, and a button to the statistics. The
// "x" in the corner says how to close it; a tap anywhere else does.
void Leaderboard::ShowPanel(int previousScore, int newScore) {
    bool best = newScore > previousScore;
    engine::GameEvents().Add(
        "leaderboard", "show",
        {{"previous", int64_t{previousScore}}, {"score", int64_t{newScore}}, {"best", best}});

    std::vector<BoardEntry> entries = BestLevels(engine::Prefs().Levels());
    float statsTop = SCORES_HEIGHT + (entries.empty() ? 0.0f : BoardHeight(entries.size()) - 40.0f);
    glm::vec2 cardSize{CARD_WIDTH, statsTop + STATS_BUTTON_SIZE + BOTTOM_MARGIN};
    engine::SceneObject* card = MakePanel(PANEL_NAME, PANEL_SORT_ORDER, cardSize);

    AddBoxIcon(card, "Title", {(CARD_WIDTH - ICON_SIZE) * 0.5f, FIRST_LINE + 10.0f}, PODIUM_ICON,
               PANEL_TEXT_COLOR);
    AddBoxIcon(card, "PreviousIcon", {100.0f, IconTop(1)}, TROPHY_ICON, PANEL_TEXT_COLOR);
    AddNumber(card, "Previous", previousScore, 1, 72.0f, PANEL_TEXT_COLOR);
    const glm::vec4& scoreColor = best ? PANEL_BEST_COLOR : PANEL_TEXT_COLOR;
    AddBoxIcon(card, "ScoreIcon", {100.0f, IconTop(2)}, CLIMB_ICON, scoreColor);
    AddNumber(card, "Score", newScore, 2, 90.0f, scoreColor);
    if (best) {
        engine::SceneObject* mark =
            PlaceInCard(card, "NewBest", {0.0f, IconTop(3)}, {CARD_WIDTH, ICON_SIZE});
        AddBoxIcon(mark, "Up", {CARD_WIDTH * 0.5f - ICON_SIZE - 10.0f, 0.0f}, UP_ICON,
                   PANEL_BEST_COLOR);
        AddBoxIcon(mark, "Cup", {CARD_WIDTH * 0.5f + 10.0f, 0.0f}, TROPHY_ICON, PANEL_BEST_COLOR);
    }
    AddBoard(card, entries);
    AddStatisticsButton(card, statsTop);
}

}  // namespace platform
