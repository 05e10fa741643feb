// The keys' focus, as a player moves it in a scripted run: Tab goes through the buttons a
// finger could press in reading order and round, Shift+Tab back, Enter and Space press the
// focused one as a tap would, and a covered button never takes the focus.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/app/program_runner.h"
#include "tests/support/first_level.h"

namespace {

using nlohmann::json;
using programtest::FindObject;
using programtest::ProgramTest;
using Names = std::vector<std::string>;

// Seed 7's first level to its end: the leaderboard over the win panel.
const std::string LEVEL_END =
    "wait 130\n" + leveltest::TapSteps(leveltest::FirstLevelTaps()) + "wait 130\n";
const std::string WIN_PANEL = LEVEL_END + "click LeaderboardPanel\nwait 2\n";
// The second level's board, with the upgrades under it.
const std::string NEXT_BOARD = WIN_PANEL + "click ButtonNextLevel\nuntil-idle 300\n";
const std::string SETTINGS = "wait 130\nkey escape\nwait 2\n";

std::string Keys(const std::string& key, int times) {
    std::string steps;
    for (int i = 0; i < times; ++i) steps += "key " + key + "\n";
    return steps + "wait 2\n";
}

// The buttons the focus moved to, in order, and "drop" where it dropped.
Names FocusMoves(const json& report) {
    Names moves;
    for (const json& e : report["events"]) {
        if (e["kind"] != "focus") continue;
        moves.push_back(e["name"] == "move" ? e["button"].get<std::string>() : "drop");
    }
    return moves;
}

std::string FocusedName(const json& report) {
    if (report["focus"].is_null()) return "";
    std::string path = report["focus"];
    return path.substr(path.rfind('/') + 1);
}

int Clicks(const json& report) {
    int clicks = 0;
    for (const json& e : report["events"]) clicks += e["kind"] == "sound" && e["name"] == "Click";
    return clicks;
}

class FocusPlay : public ProgramTest {};

TEST_F(FocusPlay, TabReadsTheButtonsAFingerCouldPressAndEnterPressesTheFocusedOne) {
    const struct {
        const char* what;
        std::string script;
        Names moves;
        std::string focused;  ///< at the end; "" for none
        int clicks;
        bool settings;
    } cases[] = {
        {"the board: the menu, then the upgrades left to right, and round",
         NEXT_BOARD + Keys("tab", 4),
         {"ButtonSetting", "StartNumber", "Income", "ButtonSetting"},
         "ButtonSetting",
         2,
         false},
        {"Shift+Tab reads them backwards",
         NEXT_BOARD + Keys("shift+tab", 3),
         {"Income", "StartNumber", "ButtonSetting"},
         "ButtonSetting",
         2,
         false},
        {"the settings: the toggles and the pages down, then close and statistics, and round; "
         "never the menu under them",
         SETTINGS + Keys("tab", 7),
         {"ToggleSound", "ToggleVibration", "ButtonPrivacy", "ButtonAbout", "ButtonCloseSettings",
          "ButtonStatistics", "ToggleSound"},
         "ToggleSound",
         1,
         true},
        {"the leaderboard covers the win panel's button; its backdrop is passed by",
         LEVEL_END + Keys("tab", 3),
         {"StatisticsButton", "Close", "StatisticsButton"},
         "StatisticsButton",
         0,
         false},
        {"the win panel: its one button",
         WIN_PANEL + Keys("tab", 2),
         {"ButtonNextLevel", "ButtonNextLevel"},
         "ButtonNextLevel",
         1,
         false},
        {"Enter presses the focused button, and the focus drops as the settings cover it",
         "wait 130\n" + Keys("tab", 1) + Keys("enter", 1),
         {"ButtonSetting", "drop"},
         "",
         1,
         true},
        {"Space presses it too: the settings close",
         SETTINGS + Keys("shift+tab", 2) + Keys("space", 1),
         {"ButtonStatistics", "ButtonCloseSettings", "drop"},
         "",
         2,
         false},
        {"a tap of the pointer drops the focus",
         SETTINGS + Keys("tab", 1) + "click ButtonStatistics\nwait 2\n",
         {"ToggleSound", "drop"},
         "",
         2,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir / "data");
        json report = RunSeeded(c.script);
        EXPECT_EQ(FocusMoves(report), c.moves);
        EXPECT_EQ(FocusedName(report), c.focused);
        EXPECT_EQ(Clicks(report), c.clicks);
        const json* settings = FindObject(report, "PanelSettings");
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ((*settings)["shown"], c.settings);
    }
}

// Arabic reads from the right, and its interface is mirrored: Tab still goes from the
// toggle at the reading start of each row, which now lies on the left.
TEST_F(FocusPlay, InArabicTabReadsEachRowFromTheRight) {
    const std::string arabic = "LANG=ar_EG.UTF-8 LANGUAGE= ";
    for (const auto& [env, order] :
         {std::pair{std::string(), Names{"ButtonCloseSettings", "ButtonStatistics"}},
          std::pair{arabic, Names{"ButtonCloseSettings", "ButtonStatistics"}}}) {
        SCOPED_TRACE(env);
        std::filesystem::remove_all(dir / "data");
        json report = RunSeeded(SETTINGS + Keys("tab", 6), env);
        Names moves = FocusMoves(report);
        ASSERT_EQ(moves.size(), 6u);
        EXPECT_EQ(Names(moves.begin() + 4, moves.end()), order);
    }
}

}  // namespace
