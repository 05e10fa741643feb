// The leaderboard's stand-in panel: the best before and the new score by icon, word and
// number, a badge on a new best, the player's own board, and the statistics over it; a close
// button, and a tap anywhere closes it.
#include "platform/leaderboard.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_input.h"
#include "platform/panel_parts.h"
#include "platform/score_board.h"
#include "platform/statistics_panel.h"
#include "tests/engine/ui/ui_world.h"
#include "tests/support/contrast.h"

namespace {

// Depth-first search that tests the object itself before its children, so the outermost match in
// child order wins and a name used twice gives the first one. Null means the name is nowhere in
// the tree. The pointer leads into the live scene, so look an object up again after a tap that may
// have destroyed it.
const engine::SceneObject* FindNamed(const engine::SceneObject& object, const std::string& name) {
    if (object.name == name) return &object;
    for (const auto& child : object.Children())
        if (const engine::SceneObject* found = FindNamed(*child, name)) return found;
    return nullptr;
}

// Looks at root objects alone, since each panel is a root of its own. A root already marked for
// destruction counts as gone, so a closed panel gives null even while the scene still lists it.
engine::SceneObject* FindPanel(uitest::UiWorld& ui,
                               const std::string& name = platform::Leaderboard::PANEL_NAME) {
    for (engine::SceneObject* root : ui.world.scenes.Roots(engine::SceneManager::Kept::Include))
        if (root->name == name && !root->IsPendingDestroy()) return root;
    return nullptr;
}

// The texts come in the order the component search returns them. The tests compare whole vectors,
// so they check the order and that there is no extra text, not just that each word is present.
std::vector<std::string> TextsUnder(const engine::SceneObject& object) {
    std::vector<std::string> texts;
    for (const engine::Text* text : object.GetComponentsInChildren<engine::Text>())
        texts.push_back(text->text);
    return texts;
}

// Reads the text component on the named object itself, not on its children. A missing object and a
// missing component both give "(none)", so the comparison fails with a readable value instead of
// dereferencing null.
std::string TextOf(const engine::SceneObject& panel, const std::string& name) {
    const engine::SceneObject* object = FindNamed(panel, name);
    const engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "(none)";
}

// The panel must be open and hold a "Card", as neither lookup is checked here. The result is a
// copy in screen coordinates, so it stays usable after the panel changes.
engine::Rect CardRect(uitest::UiWorld& ui, const std::string& panel) {
    return engine::GetScreenRect(*FindNamed(*FindPanel(ui, panel), "Card"), ui.world.screenSize);
}

// The tap is sent as a screen point, the centre of the target, and the dispatch decides what
// receives it, as with a real finger. The frame run afterwards lets the opening or closing it
// caused take effect before the caller looks again.
void Tap(uitest::UiWorld& ui, const engine::SceneObject& target) {
    glm::vec2 point = engine::GetScreenRect(target, ui.world.screenSize).Center();
    engine::DispatchInterfaceTap(ui.world.scenes, point, ui.world.screenSize);
    ui.world.RunFrame(0.02f);
}

// Eleven levels, the last one played the best: scores 50 to 59, then 90; or, with
// `lastScore` low, a last level below the ten best.
void PlayEleven(uitest::UiWorld& ui, int lastScore = 90) {
    for (int level = 1; level <= 11; ++level) {
        // All levels share one time stamp, so time cannot tell equal scores apart. The other equal
        // figures make the totals easy to work out: each level adds 4 moves, 50 coins and 100
        // seconds.
        ui.world.GetStore().AddLevel({.level = level,
                                      .score = level == 11 ? lastScore : 49 + level,
                                      .playedAt = 1798000000,
                                      .moves = 4,
                                      .coins = 50,
                                      .seconds = 100});
    }
}

// The words come from the game; other words than the default show the panel uses them.
class LeaderboardPanel : public ::testing::Test {
protected:
    // The words sit in a shared instance that outlives each test. They differ from one another, so
    // a label in the wrong place shows up as the wrong letter.
    LeaderboardPanel() {
        platform::Leaderboard::Get().words = {.title = "T",
                                              .score = "S",
                                              .best = "B",
                                              .newBest = "N",
                                              .level = "L",
                                              .day = "D",
                                              .statistics = "St"};
    }
    // Puts back the default words of both panels, though the constructor sets only the
    // leaderboard's: one test sets the statistics words too, and they would otherwise leak into
    // later tests.
    ~LeaderboardPanel() override {
        platform::Leaderboard::Get().words = {};
        platform::StatisticsPanel::Get().words = {};
    }
};

TEST_F(LeaderboardPanel, NamesItsFiguresAndMarksANewBestByMoreThanColour) {
    // The third case is the boundary: equalling the old best, 100 after 100, earns no badge, so
    // the new score must be strictly higher.
    const struct {
        int previous;
        int score;
        bool best;
    } cases[] = {{40, 86, true}, {100, 80, false}, {100, 100, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.previous) + " then " + std::to_string(c.score));
        // A fresh world for each case, so the lookup cannot find the panel of the case before.
        uitest::UiWorld ui;
        platform::Leaderboard::Get().ShowPanel(c.previous, c.score);
        engine::SceneObject* panel = FindPanel(ui);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(TextOf(*panel, "Title"), "T");
        EXPECT_EQ(TextOf(*panel, "PreviousLabel"), "B");
        EXPECT_EQ(TextOf(*panel, "Previous"), std::to_string(c.previous));
        EXPECT_EQ(TextOf(*panel, "ScoreLabel"), "S");
        EXPECT_EQ(TextOf(*panel, "Score"), std::to_string(c.score));
        for (const char* icon : {"PreviousIcon", "ScoreIcon", platform::PANEL_CLOSE_NAME})
            EXPECT_NE(FindNamed(*panel, icon), nullptr) << icon;
        // A badge with words and an arrow, not only a gold number.
        const engine::SceneObject* badge = FindNamed(*panel, "NewBest");
        EXPECT_EQ(badge != nullptr, c.best);
        if (badge) {
            EXPECT_EQ(TextsUnder(*badge), std::vector<std::string>{"N"});
            EXPECT_NE(FindNamed(*badge, "Up"), nullptr);
        }
        EXPECT_EQ(FindNamed(*panel, "Board"), nullptr) << "no level in the store yet";
    }
}

TEST_F(LeaderboardPanel, ItsCloseButtonOrATapAnywhereClosesIt) {
    // The centres of the button, of a text and of the card's own surface, so neither the words nor
    // the background may swallow the tap.
    for (const char* where : {platform::PANEL_CLOSE_NAME, "Title", "Card"}) {
        SCOPED_TRACE(where);
        uitest::UiWorld ui;
        platform::Leaderboard::Get().ShowPanel(10, 20);
        const engine::SceneObject* target = FindNamed(*FindPanel(ui), where);
        ASSERT_NE(target, nullptr);
        Tap(ui, *target);
        EXPECT_EQ(FindPanel(ui), nullptr);
    }
}

TEST_F(LeaderboardPanel, ListsTheTenBestLevelsUnderTheirHeadsWithTheLatestOnItsBand) {
    uitest::UiWorld ui;
    PlayEleven(ui);
    platform::Leaderboard::Get().ShowPanel(59, 90);
    const engine::SceneObject* board = FindNamed(*FindPanel(ui), "Board");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(TextsUnder(*FindNamed(*board, "Header")),
              (std::vector<std::string>{"#", "S", "L", "D"}));

    // The row of the latest level goes by "Latest" whatever its rank, while other rows are found
    // by rank, such as "Row10".
    const engine::SceneObject* latest = FindNamed(*board, "Latest");
    ASSERT_NE(latest, nullptr);
    std::vector<std::string> row = TextsUnder(*latest);
    // Asserted, not expected, because the cells are indexed next: rank, score, level and day.
    ASSERT_EQ(row.size(), 4u);
    EXPECT_EQ(row[0], "1");
    EXPECT_EQ(row[1], "90");
    EXPECT_EQ(row[2], "11");
    EXPECT_NE(latest->GetComponent<engine::Image>(), nullptr) << "on a band of its own";
    for (const engine::Text* text : latest->GetComponentsInChildren<engine::Text>())
        EXPECT_EQ(text->color, platform::PANEL_BEST_COLOR);
    // Ranked, the scores run 90, 59, 58 and so on down, which puts 51 in tenth place.
    const engine::SceneObject* last = FindNamed(*board, "Row10");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(TextsUnder(*last)[1], "51") << "the lowest, 50, dropped out";
    EXPECT_EQ(FindNamed(*board, "Row11"), nullptr);
}

// A level below the ten best still shows, apart under them, with its rank among all.
TEST_F(LeaderboardPanel, ShowsTheLatestLevelWithItsRankWhenItIsNotAmongTheBest) {
    uitest::UiWorld ui;
    PlayEleven(ui, 50);  // equal to the lowest, and younger: it ranks after it
    platform::Leaderboard::Get().ShowPanel(59, 50);
    const engine::SceneObject* board = FindNamed(*FindPanel(ui), "Board");
    ASSERT_NE(board, nullptr);
    ASSERT_NE(FindNamed(*board, "Row10"), nullptr);
    const engine::SceneObject* latest = FindNamed(*board, "Latest");
    ASSERT_NE(latest, nullptr);
    EXPECT_EQ(TextsUnder(*latest),
              (std::vector<std::string>{"11", "50", "11", platform::DayText(1798000000)}));
    // Screen y grows downwards, so the larger value is the lower row.
    float rowTen =
        engine::GetScreenRect(*FindNamed(*board, "Row10"), ui.world.screenSize).position.y;
    EXPECT_GT(engine::GetScreenRect(*latest, ui.world.screenSize).position.y, rowTen);
}

// With the most rows the panel can have, its card fits the smallest and the widest windows,
// and covers the game's panel under it; the statistics card covers the leaderboard's.
TEST_F(LeaderboardPanel, ItsCardsFitEveryWindowAndCoverWhatLiesUnder) {
    for (glm::vec2 screen : {glm::vec2{270, 480}, glm::vec2{360, 780}, glm::vec2{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y));
        uitest::UiWorld world;
        world.world.screenSize = screen;
        // A last score of 10 is below all the others, so the eleventh row is added under the ten
        // and the card is at its tallest.
        PlayEleven(world, 10);
        platform::Leaderboard::Get().ShowPanel(59, 10);
        engine::Rect card = CardRect(world, platform::Leaderboard::PANEL_NAME);
        EXPECT_GE(card.position.y, 0.0f);
        EXPECT_LE(card.position.y + card.size.y, screen.y);
        // The minimum card size is in canvas units and the rectangle in screen pixels, so the
        // minimum is scaled first. The half pixel allows for rounding.
        float scale = engine::Canvas::ScaleFor(screen);
        EXPECT_GE(card.size.x, platform::PANEL_MIN_CARD_SIZE.x * scale - 0.5f);
        EXPECT_GE(card.size.y, platform::PANEL_MIN_CARD_SIZE.y * scale - 0.5f);
        // Every row and button lies inside the card.
        for (const char* name :
             {"Latest", platform::STATISTICS_BUTTON_NAME, platform::PANEL_CLOSE_NAME}) {
            engine::Rect part = engine::GetScreenRect(*FindNamed(*FindPanel(world), name), screen);
            EXPECT_LE(part.position.y + part.size.y, card.position.y + card.size.y) << name;
        }

        Tap(world, *FindNamed(*FindPanel(world), platform::STATISTICS_BUTTON_NAME));
        engine::Rect stats = CardRect(world, platform::StatisticsPanel::PANEL_NAME);
        // The four comparisons together say that the statistics card contains the leaderboard's;
        // edges may coincide.
        EXPECT_LE(stats.position.x, card.position.x);
        EXPECT_LE(stats.position.y, card.position.y);
        EXPECT_GE(stats.position.x + stats.size.x, card.position.x + card.size.x);
        EXPECT_GE(stats.position.y + stats.size.y, card.position.y + card.size.y);
    }
}

TEST_F(LeaderboardPanel, ItsStatisticsButtonOpensTheStatisticsOverIt) {
    uitest::UiWorld ui;
    // Eleven levels give 44 moves, 550 coins and 1100 seconds, which is 18:20. The average leaves
    // out the first level: 51 to 59 add up to 495, and with 90 that is 585, so 58.5 over ten
    // levels, shown as 59.
    PlayEleven(ui);
    // Numbers stand in for the labels, so in the list of texts each figure can be matched to the
    // label just before it.
    platform::StatisticsPanel::Get().words = {.title = "T",
                                              .levelsPlayed = "1",
                                              .bestScore = "2",
                                              .average = "3",
                                              .hops = "4",
                                              .coinsEarned = "5",
                                              .timePlayed = "6"};
    platform::Leaderboard::Get().ShowPanel(59, 90);
    const engine::SceneObject* button = FindNamed(*FindPanel(ui), platform::STATISTICS_BUTTON_NAME);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(TextsUnder(*button), std::vector<std::string>{"St"});
    Tap(ui, *button);
    engine::SceneObject* stats = FindPanel(ui, platform::StatisticsPanel::PANEL_NAME);
    ASSERT_NE(stats, nullptr);
    ASSERT_NE(FindPanel(ui), nullptr) << "the board stays under it";
    // Levels played, best, the average of the last ten (51 .. 59 and 90), moves, coins, time,
    // each after its word.
    EXPECT_EQ(TextsUnder(*stats), (std::vector<std::string>{"T", "1", "11", "2", "90", "3", "59",
                                                            "4", "44", "5", "550", "6", "18:20"}));
    for (const char* icon : {"LevelsPlayedIcon", "BestScoreIcon", "RecentAverageIcon", "MovesIcon",
                             "CoinsIcon", "TimePlayedIcon"})
        EXPECT_NE(FindNamed(*stats, icon), nullptr) << icon;

    // Both panels are open here, so this shows that one tap reaches only the upper one. The
    // pointer to the statistics panel must not be used after it.
    Tap(ui, *FindNamed(*stats, "Card"));
    EXPECT_EQ(FindPanel(ui, platform::StatisticsPanel::PANEL_NAME), nullptr);
    EXPECT_NE(FindPanel(ui), nullptr) << "a tap closes the statistics alone";
}

// Every text and icon of the two panels against what lies behind it: the card, the band,
// a button, or the new best's gold.
TEST(PanelColours, EveryTextStandsOutFromWhatLiesBehindIt) {
    using contrasttest::ContrastRatio;
    // Each front colour is checked on both backgrounds, since either can appear on the card or on
    // the band. The ratio 4.5 is the WCAG AA minimum for normal-sized text. Alpha is dropped, so
    // the colours are compared as if opaque.
    for (glm::vec4 front : {platform::PANEL_TEXT_COLOR, platform::PANEL_BEST_COLOR})
        for (glm::vec4 back : {platform::PANEL_CARD_COLOR, platform::PANEL_BAND_COLOR})
            EXPECT_GE(ContrastRatio(glm::vec3(front), glm::vec3(back)), 4.5);
    // The buttons carry white icons and words.
    EXPECT_GE(ContrastRatio(glm::vec3(platform::PANEL_TEXT_COLOR),
                            glm::vec3(platform::PANEL_BUTTON_COLOR)),
              4.5);
    // The quieter words lie on the card alone.
    EXPECT_GE(ContrastRatio(glm::vec3(platform::PANEL_LABEL_COLOR),
                            glm::vec3(platform::PANEL_CARD_COLOR)),
              4.5);
    // The best colour is the background here, while above it was the text: the badge is filled
    // with it and carries its own darker or lighter words.
    EXPECT_GE(ContrastRatio(glm::vec3(platform::PANEL_ON_GOLD_COLOR),
                            glm::vec3(platform::PANEL_BEST_COLOR)),
              4.5);
}

}  // namespace
