// The leaderboard's stand-in panel: figures by icon and number, never by word; a mark on a
// new best; a close mark, and a tap anywhere closes it.
#include "platform/leaderboard.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_input.h"
#include "platform/panel_parts.h"
#include "platform/statistics_panel.h"
#include "tests/engine/ui/ui_world.h"
#include "tests/support/contrast.h"

namespace {

// Searches depth first, the object itself included, and returns the first match or null. Names can
// repeat within a panel, so the starting object decides which one is found.
const engine::SceneObject* FindNamed(const engine::SceneObject& object, const std::string& name) {
    if (object.name == name) return &object;
    for (const auto& child : object.Children())
        if (const engine::SceneObject* found = FindNamed(*child, name)) return found;
    return nullptr;
}

// Looks among the root objects only and returns null when the panel is not open. A panel already
// marked for destruction counts as closed, even while it is still listed.
engine::SceneObject* FindPanel(uitest::UiWorld& ui,
                               const std::string& name = platform::Leaderboard::PANEL_NAME) {
    for (engine::SceneObject* root : ui.world.scenes.Roots(engine::SceneManager::Kept::Include))
        if (root->name == name && !root->IsPendingDestroy()) return root;
    return nullptr;
}

// Keeps the order in which the components are found, and the tests below index into it: in a row
// of the board, 0 is the rank, 1 the score and 2 the level.
std::vector<std::string> TextsUnder(const engine::SceneObject& object) {
    std::vector<std::string> texts;
    for (const engine::Text* text : object.GetComponentsInChildren<engine::Text>())
        texts.push_back(text->text);
    return texts;
}

// The tap goes to a point on the screen, not to the object, so whatever takes taps at the target's
// centre receives it. The frame after it lets the panels react before the test looks again.
void Tap(uitest::UiWorld& ui, const engine::SceneObject& target) {
    glm::vec2 point = engine::GetScreenRect(target, ui.world.screenSize).Center();
    engine::DispatchInterfaceTap(ui.world.scenes, point, ui.world.screenSize);
    ui.world.RunFrame(0.02f);
}

// Eleven levels, the last one played the best: scores 50 to 59, then 90.
void PlayEleven(uitest::UiWorld& ui) {
    // Equal figures for each level make the totals easy to follow: 11 levels give 44 moves, 550
    // coins and 1100 seconds, which read 18:20.
    for (int level = 1; level <= 11; ++level) {
        ui.world.GetStore().AddLevel({.level = level,
                                      .score = level == 11 ? 90 : 49 + level,
                                      .playedAt = 1798000000,
                                      .moves = 4,
                                      .coins = 50,
                                      .seconds = 100});
    }
}

TEST(LeaderboardPanel, ShowsItsFiguresByIconAndNumberAndMarksANewBest) {
    const struct {
        int previous;
        int score;
        bool best;
    } cases[] = {{40, 86, true}, {100, 80, false}, {100, 100, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.previous) + " then " + std::to_string(c.score));
        // A new world for each case, so a panel or mark from the case before cannot be found.
        uitest::UiWorld ui;
        platform::Leaderboard::Get().ShowPanel(c.previous, c.score);
        engine::SceneObject* panel = FindPanel(ui);
        ASSERT_NE(panel, nullptr);

        // A set, as the order does not matter here. For 100 then 100 the two figures fold into one
        // entry on both sides of the comparison.
        std::set<std::string> texts;
        for (const engine::Text* text : panel->GetComponentsInChildren<engine::Text>())
            texts.insert(text->text);
        EXPECT_EQ(texts, (std::set<std::string>{"\u00d7", std::to_string(c.previous),
                                                std::to_string(c.score)}))
            << "no words, which would need translating";
        for (const char* icon : {"Title", "PreviousIcon", "ScoreIcon", "Close"})
            EXPECT_NE(FindNamed(*panel, icon), nullptr) << icon;
        // The mark must be absent, not just hidden, unless the score beats the previous best. An
        // equal score does not.
        EXPECT_EQ(FindNamed(*panel, "NewBest") != nullptr, c.best);
    }
}

TEST(LeaderboardPanel, ATapOnItsCloseMarkOrAnywhereClosesIt) {
    for (const char* where : {"Close", "Title", "Card"}) {
        SCOPED_TRACE(where);
        uitest::UiWorld ui;
        platform::Leaderboard::Get().ShowPanel(10, 20);
        const engine::SceneObject* target = FindNamed(*FindPanel(ui), where);
        ASSERT_NE(target, nullptr);
        glm::vec2 point = engine::GetScreenRect(*target, ui.world.screenSize).Center();
        engine::DispatchInterfaceTap(ui.world.scenes, point, ui.world.screenSize);
        ui.world.RunFrame(0.02f);
        EXPECT_EQ(FindPanel(ui), nullptr);
    }
}

TEST(LeaderboardPanel, ListsTheTenBestLevelsWithTheLatestMarkedInGold) {
    uitest::UiWorld ui;
    PlayEleven(ui);
    // The arguments agree with the stored levels: 59 is the best of the first ten, 90 the score of
    // the eleventh.
    platform::Leaderboard::Get().ShowPanel(59, 90);
    // The search for icons starts at the board, because a panel without any stored levels has a
    // ScoreIcon too.
    const engine::SceneObject* board = FindNamed(*FindPanel(ui), "Board");
    ASSERT_NE(board, nullptr);
    for (const char* icon : {"RankIcon", "ScoreIcon", "LevelIcon", "DayIcon"})
        EXPECT_NE(FindNamed(*board, icon), nullptr) << icon;

    // The latest level's row goes by its own name, while the others are named after their rank, as
    // Row10 below.
    const engine::SceneObject* latest = FindNamed(*board, "Latest");
    ASSERT_NE(latest, nullptr);
    std::vector<std::string> row = TextsUnder(*latest);
    ASSERT_EQ(row.size(), 4u);
    EXPECT_EQ(row[0], "1");
    EXPECT_EQ(row[1], "90");
    EXPECT_EQ(row[2], "11");
    for (const engine::Text* text : latest->GetComponentsInChildren<engine::Text>())
        EXPECT_EQ(text->color, platform::PANEL_BEST_COLOR);
    const engine::SceneObject* last = FindNamed(*board, "Row10");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(TextsUnder(*last)[1], "51") << "the lowest, 50, dropped out";
    EXPECT_EQ(FindNamed(*board, "Row11"), nullptr);
    // The dash is allowed for the days; anything else but digits would be a word or a sign.
    for (const std::string& text : TextsUnder(*board))
        EXPECT_EQ(text.find_first_not_of("0123456789-"), std::string::npos) << "no words: " << text;

    // The whole card shows on the screen.
    engine::Rect card =
        engine::GetScreenRect(*FindNamed(*FindPanel(ui), "Card"), ui.world.screenSize);
    // Ten rows make the card tall, so its top and bottom edges are the ones checked.
    EXPECT_GE(card.position.y, 0.0f);
    EXPECT_LE(card.position.y + card.size.y, ui.world.screenSize.y);
}

TEST(LeaderboardPanel, ItsStatisticsButtonOpensTheStatisticsOverIt) {
    uitest::UiWorld ui;
    PlayEleven(ui);
    platform::Leaderboard::Get().ShowPanel(59, 90);
    const engine::SceneObject* button = FindNamed(*FindPanel(ui), platform::STATISTICS_BUTTON_NAME);
    ASSERT_NE(button, nullptr);
    // The board closes on a tap anywhere, yet a tap on this button must open the statistics and
    // leave the board open.
    Tap(ui, *button);
    engine::SceneObject* stats = FindPanel(ui, platform::StatisticsPanel::PANEL_NAME);
    ASSERT_NE(stats, nullptr);
    ASSERT_NE(FindPanel(ui), nullptr) << "the board stays under it";
    // Levels played, best, the average of the last ten (51 .. 59 and 90), moves, coins, time.
    EXPECT_EQ(TextsUnder(*stats),
              (std::vector<std::string>{"\u00d7", "11", "90", "59", "44", "550", "18:20"}));
    for (const char* icon : {"Title", "LevelsPlayedIcon", "BestScoreIcon", "RecentAverageIcon",
                             "MovesIcon", "CoinsIcon", "TimePlayedIcon"})
        EXPECT_NE(FindNamed(*stats, icon), nullptr) << icon;

    // The statistics lie over the board, so this tap must reach them and not go through to the
    // board, which would close as well.
    Tap(ui, *FindNamed(*stats, "Card"));
    EXPECT_EQ(FindPanel(ui, platform::StatisticsPanel::PANEL_NAME), nullptr);
    EXPECT_NE(FindPanel(ui), nullptr) << "a tap closes the statistics alone";
}

// Every text and icon of the two panels against what lies behind it, the card or the band.
TEST(LeaderboardPanel, ItsFiguresStandOutFromTheCardAndTheBand) {
    using contrasttest::ContrastRatio;
    // Two text colours against three backgrounds make six pairs, so changing any one of these
    // colours can fail the test. The ratio is taken without alpha, as if the colours were opaque.
    for (glm::vec4 front : {platform::PANEL_TEXT_COLOR, platform::PANEL_BEST_COLOR}) {
        for (glm::vec4 back :
             {platform::PANEL_CARD_COLOR, platform::PANEL_BAND_COLOR, platform::PANEL_BUTTON_COLOR})
            EXPECT_GE(ContrastRatio(glm::vec3(front), glm::vec3(back)), 4.5);
    }
}

}  // namespace
