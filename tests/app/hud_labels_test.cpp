// The HUD names its numbers, in the player's language: the level's score under the big
// number, the best beside the cup, and the game's level under the currencies; and the first
// level's coach says one thing a move.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/backends/sqlite_store.h"
#include "engine/store.h"
#include "tests/app/program_runner.h"
#include "tests/support/first_level.h"

namespace {

using nlohmann::json;
using programtest::FindObject;
using programtest::ProgramTest;

std::string TextOf(const json& report, const std::string& name) {
    const json* object = FindObject(report, name);
    return object ? (*object)["text"].get<std::string>() : "(none)";
}

TEST_F(ProgramTest, TheHudNamesItsNumbersInThePlayersLanguageAndShowsTheLevel) {
    {
        engine::Store store(engine::OpenSqliteStore(Path("data")));
        store.SetInt("LEVEL", 4);
        store.Save();
    }
    const struct {
        const char* locale;
        const char* score;
        const char* best;
        const char* level;
        const char* perLevel;  // under the income upgrade's gain
    } languages[] = {
        {"en_US.UTF-8", "Score", "Best", "Level", "each level"},
        {"ja_JP.UTF-8", "スコア", "ベスト", "レベル", "レベルごと"},
        {"ar_EG.UTF-8", "النتيجة", "الأفضل", "المستوى", "لكل مستوى"},
    };
    for (const auto& l : languages) {
        SCOPED_TRACE(l.locale);
        json report = RunSeeded("wait 130\n", std::string("LANG=") + l.locale + " LANGUAGE= ");
        EXPECT_EQ(TextOf(report, "TextScore"), l.score);
        EXPECT_EQ(TextOf(report, "TextBest"), l.best);
        EXPECT_EQ(TextOf(report, "TextLevel"), l.level);
        EXPECT_EQ(TextOf(report, "LevelNumber"), "4");
        EXPECT_EQ(TextOf(report, "TextPerLevel"), l.perLevel);
    }
}

// The text of the object whose path ends in `tail`, as "Panel/Card/Title".
std::string TextAt(const json& report, const std::string& tail) {
    for (const json& object : report["objects"]) {
        std::string path = object["path"];
        if (path.size() >= tail.size() && path.ends_with(tail) && object.contains("text"))
            return object["text"];
    }
    return "(none)";
}

// The leaderboard's panel, from the platform, speaks the player's language too: its title,
// its figures' words and its board's heads, and the statistics opened from it.
TEST_F(ProgramTest, TheLeaderboardAndTheStatisticsSpeakThePlayersLanguage) {
    const std::string script = "wait 130\n" + leveltest::TapSteps(leveltest::FirstLevelTaps()) +
                               "wait 130\nclick StatisticsButton\nwait 2\n";
    const struct {
        const char* locale;
        const char* title;
        const char* best;
        const char* day;
        const char* statistics;
        const char* hops;
    } languages[] = {
        {"en_US.UTF-8", "Leaderboard", "Best", "Day", "Statistics", "Hops"},
        {"de_DE.UTF-8", "Bestenliste", "Bestwert", "Tag", "Statistik", "Sprünge"},
    };
    for (const auto& l : languages) {
        SCOPED_TRACE(l.locale);
        std::filesystem::remove_all(dir / "data");
        json report = RunSeeded(script, std::string("LANG=") + l.locale + " LANGUAGE= ");
        EXPECT_EQ(TextAt(report, "LeaderboardPanel/Card/Title"), l.title);
        EXPECT_EQ(TextAt(report, "LeaderboardPanel/Card/PreviousLabel"), l.best);
        EXPECT_EQ(TextAt(report, "LeaderboardPanel/Card/Board/Header/Day"), l.day);
        EXPECT_EQ(TextAt(report, "StatisticsPanel/Card/Title"), l.statistics);
        EXPECT_EQ(TextAt(report, "StatisticsPanel/Card/MovesLabel"), l.hops);
    }
}

bool Shown(const json& report, const std::string& name) {
    const json* object = FindObject(report, name);
    return object && (*object)["shown"] == true;
}

// Seed 7's first three taps, each left to settle: before the first, after each.
TEST_F(ProgramTest, TheFirstLevelsCoachSaysOneThingAMoveAndThenNoMore) {
    const std::vector<std::string> taps = leveltest::FirstLevelTaps();
    const struct {
        int moves;
        bool shown;
        const char* says;
    } beats[] = {
        {0, true, "Tap a card beside your number to hop"},
        {1, true, "- and ÷ bring it down; 0 ends the level"},
        {2, true, "Score = the highest number you reach"},
        {3, false, ""},
    };
    for (const auto& beat : beats) {
        SCOPED_TRACE(beat.moves);
        std::filesystem::remove_all(dir / "data");
        std::vector<std::string> played(taps.begin(), taps.begin() + beat.moves);
        json report = RunSeeded("wait 130\n" + leveltest::TapSteps(played));
        EXPECT_EQ(Shown(report, "Coach"), beat.shown);
        if (beat.shown) {
            EXPECT_EQ(TextOf(report, "Coach"), beat.says);
        }
    }
    // Past the tutorial, as on every later level and run, the coach is silent from the start.
    json later = RunSeeded("wait 130\n");
    EXPECT_FALSE(Shown(later, "Coach"));
}

// The coached level's win panel says what its coins are for, and the next board what the
// upgrades buy, until the next move; a level played later says nothing of it.
TEST_F(ProgramTest, AfterTheFirstLevelTheCoachPointsOutTheCoinsThenTheUpgrades) {
    const std::string level = "wait 130\n" + leveltest::TapSteps(leveltest::FirstLevelTaps()) +
                              "wait 130\nclick LeaderboardPanel\n";
    json win = RunSeeded(level);
    EXPECT_TRUE(Shown(win, "CoachWin"));
    EXPECT_EQ(TextOf(win, "CoachWin"), "Each level's coins buy upgrades");
    EXPECT_FALSE(Shown(win, "Coach"));

    std::filesystem::remove_all(dir / "data");
    json next = RunSeeded(level + "click ButtonNextLevel\nuntil-idle 300\nwait 10\n");
    EXPECT_FALSE(Shown(next, "CoachWin"));
    EXPECT_TRUE(Shown(next, "Coach"));
    EXPECT_EQ(TextOf(next, "Coach"), "Buy a higher start, or more coins a level");

    std::filesystem::remove_all(dir / "data");
    json moved =
        RunSeeded(level + "click ButtonNextLevel\nuntil-idle 300\ntap 1 0\nuntil-idle 300\n");
    EXPECT_FALSE(Shown(moved, "Coach"));
}

}  // namespace
