#include "platform/leaderboard.h"

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/image.h"
#include "platform/panel_parts.h"
#include "platform/score_board.h"
#include "platform/statistics_panel.h"

namespace platform {

namespace {
/// Above the game's own interface. Everything is placed from the card's top left corner,
/// in reference pixels.
constexpr int PANEL_SORT_ORDER = 100;

/// The two figures side by side, the best before on the left and the new score on the
/// right: an icon over a word over the number.
constexpr float FIGURE_WIDTH = PANEL_INNER_WIDTH * 0.5f;
constexpr float FIGURE_ICON_TOP = 170.0f;
constexpr float FIGURE_ICON_SIZE = 72.0f;
constexpr float FIGURE_LABEL_TOP = 248.0f;
constexpr float FIGURE_LABEL_HEIGHT = 60.0f;
constexpr float LABEL_FONT_SIZE = 40.0f;
constexpr float FIGURE_NUMBER_TOP = 308.0f;
constexpr float FIGURE_NUMBER_HEIGHT = 130.0f;
constexpr float BEST_FONT_SIZE = 80.0f;
constexpr float SCORE_FONT_SIZE = 100.0f;
/// A new best: a gold badge with an arrow up and the words, under the new score.
constexpr float BADGE_TOP = 450.0f;
constexpr glm::vec2 BADGE_SIZE{420.0f, 76.0f};
constexpr float BADGE_ICON_SIZE = 52.0f;
constexpr float BADGE_FONT_SIZE = 40.0f;

/// The board under the figures: a row of column heads, then one row per level, and the
/// latest level apart under them when it is not among the best.
constexpr float BOARD_TOP = 560.0f;
constexpr float HEADER_HEIGHT = 64.0f;
constexpr float HEADER_FONT_SIZE = 36.0f;
constexpr float ROW_HEIGHT = 60.0f;
constexpr float ROW_FONT_SIZE = 40.0f;
constexpr float LATEST_GAP = 16.0f;
/// The columns: rank, score, level, day; x and width of each.
constexpr glm::vec2 RANK_COLUMN{PANEL_MARGIN, 100.0f};
constexpr glm::vec2 SCORE_COLUMN{140.0f, 300.0f};
constexpr glm::vec2 LEVEL_COLUMN{440.0f, 160.0f};
constexpr glm::vec2 DAY_COLUMN{600.0f, 320.0f};

/// The button to the statistics, at the bottom left, beside the close button.
constexpr float BUTTON_GAP = 40.0f;
constexpr float STATS_BUTTON_WIDTH = 400.0f;
constexpr float BUTTON_ICON_SIZE = 72.0f;
constexpr float BUTTON_FONT_SIZE = 44.0f;

// An icon over a word over the number, in the half of the card that starts at `left`.
void AddFigure(engine::SceneObject* card, const char* name, const char* art,
               const std::string& word, int number, float left, float fontSize,
               const glm::vec4& color) {
    std::string base = name;
    AddIcon(card, (base + "Icon").c_str(), art,
            {left + (FIGURE_WIDTH - FIGURE_ICON_SIZE) * 0.5f, FIGURE_ICON_TOP}, FIGURE_ICON_SIZE,
            color);
    AddCardText(card, (base + "Label").c_str(), word, {left, FIGURE_LABEL_TOP},
                {FIGURE_WIDTH, FIGURE_LABEL_HEIGHT}, LABEL_FONT_SIZE, PANEL_LABEL_COLOR);
    AddCardText(card, name, std::to_string(number), {left, FIGURE_NUMBER_TOP},
                {FIGURE_WIDTH, FIGURE_NUMBER_HEIGHT}, fontSize, color);
}

// Gold with dark words, and an arrow that points up: a new best reads without its colour.
void AddNewBestBadge(engine::SceneObject* card, const std::string& words) {
    float left = PANEL_MARGIN + FIGURE_WIDTH + (FIGURE_WIDTH - BADGE_SIZE.x) * 0.5f;
    engine::SceneObject* badge = PlaceInCard(card, "NewBest", {left, BADGE_TOP}, BADGE_SIZE);
    auto* band = badge->AddComponent<engine::Image>();
    band->color = PANEL_BEST_COLOR;
    band->cornerRadius = BADGE_SIZE.y * 0.5f;
    band->raycastTarget = false;
    float inset = (BADGE_SIZE.y - BADGE_ICON_SIZE) * 0.5f;
    AddIcon(badge, "Up", NEW_BEST_ART, {inset * 2.0f, inset}, BADGE_ICON_SIZE, PANEL_ON_GOLD_COLOR);
    float textLeft = inset * 3.0f + BADGE_ICON_SIZE;
    AddCardText(badge, "Words", words, {textLeft, 0.0f},
                {BADGE_SIZE.x - textLeft - inset * 2.0f, BADGE_SIZE.y}, BADGE_FONT_SIZE,
                PANEL_ON_GOLD_COLOR);
}

void AddCell(engine::SceneObject* row, const char* name, const std::string& text, glm::vec2 column,
             float height, float fontSize, const glm::vec4& color) {
    AddCardText(row, name, text, {column.x, 0.0f}, {column.y, height}, fontSize, color);
}

void AddHeader(engine::SceneObject* board, const LeaderboardWords& words) {
    engine::SceneObject* header =
        PlaceInCard(board, "Header", {0.0f, 0.0f}, {PANEL_CARD_WIDTH, HEADER_HEIGHT});
    const glm::vec4& color = PANEL_LABEL_COLOR;
    AddCell(header, "Rank", "#", RANK_COLUMN, HEADER_HEIGHT, HEADER_FONT_SIZE, color);
    AddCell(header, "Score", words.score, SCORE_COLUMN, HEADER_HEIGHT, HEADER_FONT_SIZE, color);
    AddCell(header, "Level", words.level, LEVEL_COLUMN, HEADER_HEIGHT, HEADER_FONT_SIZE, color);
    AddCell(header, "Day", words.day, DAY_COLUMN, HEADER_HEIGHT, HEADER_FONT_SIZE, color);
}

// The level just played lies on a lighter band, in gold.
void AddRow(engine::SceneObject* board, const BoardEntry& entry, float top) {
    std::string name = entry.latest ? "Latest" : "Row" + std::to_string(entry.rank);
    engine::SceneObject* row =
        PlaceInCard(board, name.c_str(), {0.0f, top}, {PANEL_CARD_WIDTH, ROW_HEIGHT});
    if (entry.latest) {
        auto* band = row->AddComponent<engine::Image>();
        band->color = PANEL_BAND_COLOR;
        band->raycastTarget = false;
    }
    const glm::vec4& color = entry.latest ? PANEL_BEST_COLOR : PANEL_TEXT_COLOR;
    AddCell(row, "Rank", std::to_string(entry.rank), RANK_COLUMN, ROW_HEIGHT, ROW_FONT_SIZE, color);
    AddCell(row, "Score", std::to_string(entry.record.score), SCORE_COLUMN, ROW_HEIGHT,
            ROW_FONT_SIZE, color);
    AddCell(row, "Level", std::to_string(entry.record.level), LEVEL_COLUMN, ROW_HEIGHT,
            ROW_FONT_SIZE, color);
    AddCell(row, "Day", DayText(entry.record.playedAt), DAY_COLUMN, ROW_HEIGHT, ROW_FONT_SIZE,
            color);
}

bool HoldsLatest(const std::vector<BoardEntry>& entries) {
    for (const BoardEntry& entry : entries)
        if (entry.latest) return true;
    return false;
}

float BoardHeight(const std::vector<BoardEntry>& entries) {
    if (entries.empty()) return 0.0f;
    float height = HEADER_HEIGHT + ROW_HEIGHT * static_cast<float>(entries.size());
    if (!HoldsLatest(entries)) height += LATEST_GAP + ROW_HEIGHT;
    return height;
}

// Nothing before the first level.
void AddBoard(engine::SceneObject* card, const std::vector<BoardEntry>& entries,
              const BoardEntry& latest, const LeaderboardWords& words) {
    if (entries.empty()) return;
    engine::SceneObject* board =
        PlaceInCard(card, "Board", {0.0f, BOARD_TOP}, {PANEL_CARD_WIDTH, BoardHeight(entries)});
    AddHeader(board, words);
    float top = HEADER_HEIGHT;
    for (const BoardEntry& entry : entries) {
        AddRow(board, entry, top);
        top += ROW_HEIGHT;
    }
    if (!HoldsLatest(entries)) AddRow(board, latest, top + LATEST_GAP);
}

void AddStatisticsButton(engine::SceneObject* card, float top, const std::string& word,
                         float cardHeight) {
    glm::vec2 size{STATS_BUTTON_WIDTH, PANEL_BUTTON_HEIGHT};
    engine::SceneObject* button =
        AddCardButton(card, STATISTICS_BUTTON_NAME, {PANEL_MARGIN, top}, size,
                      [cardHeight] { StatisticsPanel::Get().ShowPanel(cardHeight); });
    float inset = (size.y - BUTTON_ICON_SIZE) * 0.5f;
    AddIcon(button, "Icon", LIST_ART, {inset, inset}, BUTTON_ICON_SIZE, PANEL_TEXT_COLOR);
    float textLeft = inset * 1.5f + BUTTON_ICON_SIZE;
    AddCardText(button, "Label", word, {textLeft, 0.0f}, {size.x - textLeft - inset, size.y},
                BUTTON_FONT_SIZE, PANEL_TEXT_COLOR);
}
}  // namespace

Leaderboard& Leaderboard::Get() {
    static Leaderboard leaderboard;
    return leaderboard;
}

void Leaderboard::ShowPanel(int previousScore, int newScore) {
    bool best = newScore > previousScore;
    engine::GameEvents().Add(
        "leaderboard", "show",
        {{"previous", int64_t{previousScore}}, {"score", int64_t{newScore}}, {"best", best}});

    std::vector<engine::LevelRecord> levels = engine::Prefs().Levels();
    std::vector<BoardEntry> entries = BestLevels(levels);
    float buttonsTop = BOARD_TOP + BoardHeight(entries) + BUTTON_GAP;
    glm::vec2 cardSize{PANEL_CARD_WIDTH, buttonsTop + PANEL_BUTTON_HEIGHT + PANEL_MARGIN};
    cardSize = glm::max(cardSize, PANEL_MIN_CARD_SIZE);
    engine::SceneObject* card = MakePanel(PANEL_NAME, PANEL_SORT_ORDER, cardSize);

    AddPanelTitle(card, words.title);
    AddFigure(card, "Previous", TROPHY_ART, words.best, previousScore, PANEL_MARGIN, BEST_FONT_SIZE,
              PANEL_TEXT_COLOR);
    AddFigure(card, "Score", SCORE_ART, words.score, newScore, PANEL_MARGIN + FIGURE_WIDTH,
              SCORE_FONT_SIZE, best ? PANEL_BEST_COLOR : PANEL_TEXT_COLOR);
    if (best) AddNewBestBadge(card, words.newBest);
    AddBoard(card, entries, LatestLevel(levels), words);
    AddStatisticsButton(card, cardSize.y - PANEL_MARGIN - PANEL_BUTTON_HEIGHT, words.statistics,
                        cardSize.y);
}

}  // namespace platform
