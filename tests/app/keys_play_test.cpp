// The keys of the panels, as a player presses them in a scripted run: Esc closes what is
// open, Space and Enter go on, and a key never reaches a hidden or covered button.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "tests/app/program_runner.h"
#include "tests/support/first_level.h"

namespace {

using nlohmann::json;
using programtest::FindObject;
using programtest::ProgramTest;
using programtest::ReadFile;
using programtest::RunNumhop;

// Seed 7's first level to its end: the win panel and the leaderboard over it.
const std::string LEVEL_END =
    "wait 130\n" + leveltest::TapSteps(leveltest::FirstLevelTaps()) + "wait 130\n";

// Each test here launches the program with a script of clicks and key presses, then judges the
// JSON report: which panels are shown, what was saved and which events were logged. A launch picks
// up the save that the one before it left in the data directory, so the tests that loop over
// launches wipe it first, while the upgrade test relies on it being kept.
class KeysPlay : public ProgramTest {
protected:
    json Run(const std::string& script) { return RunSeeded(script); }
};

// An object missing from the report counts as not shown, so a false result does not tell a hidden
// panel from an absent one.
bool Shown(const json& report, const std::string& name) {
    const json* object = FindObject(report, name);
    return object && (*object)["shown"] == true;
}

TEST_F(KeysPlay, EscapeClosesSpaceAndEnterGoOnAndCoveredButtonsStayPut) {
    const struct {
        const char* what;
        std::string script;
        // Tells whether a key went on to the next level: the launch itself starts one, so 2 means
        // the next-level button was pressed as well.
        int levelsStarted;
        bool settings;
        bool win;
        bool leaderboard;
    } cases[] = {
        {"Esc closes the settings", "wait 130\nclick ButtonSetting\nwait 2\nkey escape\nwait 2\n",
         1, false, false, false},
        {"Space closes the leaderboard, Enter goes on",
         LEVEL_END + "key space\nwait 2\nkey enter\nuntil-idle 300\n", 2, false, false, false},
        {"Esc closes the leaderboard, Space goes on",
         LEVEL_END + "key escape\nwait 2\nkey space\nuntil-idle 300\n", 2, false, false, false},
        {"Esc closes the leaderboard, then leaves the win panel as Next does",
         LEVEL_END + "key escape\nwait 2\nkey escape\nuntil-idle 300\n", 2, false, false, false},
        {"one key closes the leaderboard only, not the button it covered",
         LEVEL_END + "key enter\nwait 2\n", 1, false, true, false},
        {"Esc closes the statistics only, not the leaderboard under them",
         LEVEL_END + "click StatisticsButton\nwait 2\nkey escape\nwait 2\n", 1, false, true, true},
        {"Esc closes the statistics over the settings, which stay",
         "wait 130\nclick ButtonSetting\nwait 2\nclick ButtonStatistics\nwait 2\nkey escape\nwait "
         "2\n",
         1, true, false, false},
        {"in play the next-level button is hidden", "wait 130\nkey enter\nkey space\nwait 2\n", 1,
         false, false, false},
        {"Esc on the board opens the settings", "wait 130\nkey escape\nwait 2\n", 1, true, false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Several cases finish a level, and their save would otherwise carry over into the next
        // case.
        std::filesystem::remove_all(dir / "data");
        json report = Run(c.script);
        int started = 0;
        // The comparison adds 1 for a match and 0 for anything else.
        for (const json& e : report["events"]) started += e["name"] == "level_started";
        EXPECT_EQ(started, c.levelsStarted);
        EXPECT_EQ(report["game"]["IsLevelEnd"], c.win);
        EXPECT_EQ(Shown(report, "PanelSettings"), c.settings);
        EXPECT_EQ(Shown(report, "PanelWinLevel"), c.win);
        EXPECT_EQ(Shown(report, "LeaderboardPanel"), c.leaderboard);
        // Holds for every row: the two that open the statistics also close them with Esc.
        EXPECT_FALSE(Shown(report, "StatisticsPanel"));
    }
}

// M switches the sound while the settings show it; 1 and 2 buy the upgrades while the panel
// shows them (past the tutorial, before the first move); each clicks as a tap would.
TEST_F(KeysPlay, MSwitchesTheSoundAndOneAndTwoBuyTheUpgrades) {
    // A launch of its own makes one move and leaves its save behind, so the next launch is past
    // the tutorial with no move made yet.
    WriteText("tutorial.txt", "wait 130\ntap 2 1\nuntil-idle 300\n");
    ASSERT_EQ(RunNumhop("--headless --seed 7 --data-dir " + Path("data") + " --script " +
                        Path("tutorial.txt"))
                  .code,
              0);
    // The first m comes with the settings closed and must do nothing; g gives the coins that 1 and
    // 2 spend; Esc then opens the settings, where the second m counts.
    json report =
        Run("wait 130\nkey m\nwait 2\nkey g\nkey 1\nwait 2\nkey 2\nwait 2\n"
            "key escape\nwait 2\nkey m\nwait 40\n");
    EXPECT_EQ(report["prefs"]["STARTNUMBERLEVEL"], 2);
    EXPECT_EQ(report["prefs"]["INCOMELEVEL"], 2);
    // Had the first m switched the sound too, the second would have switched it back on.
    EXPECT_EQ(report["prefs"]["Sound"], 0) << "the second m, with the settings open";
    EXPECT_TRUE(Shown(report, "PanelSettings"));
    int clicks = 0;
    for (const json& e : report["events"]) clicks += e["kind"] == "sound" && e["name"] == "Click";
    EXPECT_EQ(clicks, 3) << "1, 2 and Esc; the m that turned the sound off is silent";
}

TEST_F(KeysPlay, EachKeyClosesTheNoticeOfTheSave) {
    for (const char* key : {"escape", "space", "enter"}) {
        SCOPED_TRACE(key);
        std::filesystem::remove_all(dir / "data");
        std::filesystem::create_directories(dir / "data");
        // A save that SQLite cannot read makes the launch raise the notice.
        WriteText("data/prefs.sqlite", "not a database");
        json report = Run(std::string("wait 130\nkey ") + key + "\nwait 2\n");
        // Checked first, since a run that raised no notice would pass the hidden-panel check below
        // as well.
        ASSERT_EQ(report["notices"].size(), 1u);
        EXPECT_FALSE(Shown(report, "PanelNotice"));
        EXPECT_FALSE(report["prefs"].contains("LEVEL")) << "the key went to the notice alone";
    }
}

}  // namespace
