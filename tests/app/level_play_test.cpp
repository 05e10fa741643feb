// One whole level played by a script of taps, from the first tap to the locked number.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/app/program_runner.h"
#include "tests/support/first_level.h"

namespace {

using leveltest::TapSteps;
using nlohmann::json;
using programtest::FindObject;
using programtest::ProgramTest;
using programtest::ReadFile;
using programtest::RunNumhop;

// With seed 7 these taps climb to 86 and then fall to 0 on the tenth move.
const std::vector<std::string> LEVEL_TAPS = leveltest::FirstLevelTaps();

// Level 2 of the same run, after the upgrade: it climbs to 368 and falls on move 28.
const std::vector<std::string> SECOND_LEVEL_TAPS = {
    "0 1", "0 0", "0 1", "1 1", "2 1", "2 2", "1 2", "1 1", "0 1", "0 0",
    "1 0", "2 0", "2 1", "2 2", "1 2", "0 2", "0 1", "1 1", "2 1", "2 2",
    "1 2", "0 2", "0 1", "1 1", "1 0", "0 0", "1 0", "2 0"};

std::string SignText(const std::string& sign) {
    if (sign == "PLUS") return "+";
    if (sign == "MINUS") return "-";
    if (sign == "MULTIPLY") return "x";
    return ":";
}

class LevelPlay : public ProgramTest {
protected:
    /// Plays the first `taps` moves, each left to settle, then runs `extraFrames` more.
    json Play(size_t taps, int extraFrames = 0) {
        std::vector<std::string> played(LEVEL_TAPS.begin(), LEVEL_TAPS.begin() + taps);
        std::string script = "wait 130\n" + TapSteps(played);  // after the loading screen
        if (extraFrames > 0) script += "wait " + std::to_string(extraFrames) + "\n";
        return Run(script);
    }
    // Each run starts from a fresh save.
    json Run(const std::string& script, const std::string& options = "") {
        std::filesystem::remove_all(dir / "data");
        return RunSeeded(script, "", options);
    }
};

int CountNamed(const json& report, const std::string& name) {
    int count = 0;
    for (const json& object : report["objects"]) count += object["name"] == name;
    return count;
}

// The number breaks with a burst of pieces and a sound of its own; both are gone, and the
// level complete, two seconds later. Neither draws from the game's generator: the second
// level of TwoLevelsWithAnUpgradeBoughtBetweenThem is dealt as it was without them.
TEST_F(LevelPlay, TheNumberBreaksWithABurstAndASound) {
    std::vector<std::string> nine(LEVEL_TAPS.begin(), LEVEL_TAPS.end() - 1);
    const std::string lastTap = "wait 130\n" + TapSteps(nine) + "tap " + LEVEL_TAPS.back() + "\n";
    json breaking = Run(lastTap + "wait 60\n");
    EXPECT_TRUE(breaking["player"]["isLocked"]);
    EXPECT_EQ(CountNamed(breaking, "LevelEndBurst"), 1);
    EXPECT_EQ(CountNamed(breaking, "Piece"), 24);
    int levelEnds = 0;
    for (const json& e : breaking["events"])
        levelEnds += e["kind"] == "sound" && e["name"] == "LevelEnd";
    EXPECT_EQ(levelEnds, 1);
    EXPECT_FALSE(breaking["prefs"].contains("LEVEL")) << "within the two seconds";

    json ended = Run(lastTap + "until-idle 300\n");
    EXPECT_EQ(ended["prefs"]["LEVEL"], 2);
    EXPECT_EQ(CountNamed(ended, "LevelEndBurst"), 0);
    EXPECT_EQ(CountNamed(ended, "Piece"), 0);
}

// --reduced-motion: the digits fall without the burst, and the level ends as it does
// without the switch, on the same frames.
TEST_F(LevelPlay, WithReducedMotionTheNumberBreaksWithoutABurstAndEndsTheSame) {
    std::vector<std::string> nine(LEVEL_TAPS.begin(), LEVEL_TAPS.end() - 1);
    const std::string lastTap = "wait 130\n" + TapSteps(nine) + "tap " + LEVEL_TAPS.back() + "\n";
    json breaking = Run(lastTap + "wait 60\n", "--reduced-motion");
    EXPECT_EQ(breaking["game"]["reducedMotion"], true);
    EXPECT_TRUE(breaking["player"]["isLocked"]);
    EXPECT_EQ(CountNamed(breaking, "LevelEndBurst"), 0);
    EXPECT_EQ(CountNamed(breaking, "Piece"), 0);

    json reduced = Run(lastTap + "until-idle 300\n", "--reduced-motion");
    json full = Run(lastTap + "until-idle 300\n");
    EXPECT_EQ(full["game"]["reducedMotion"], false);
    EXPECT_EQ(reduced["prefs"]["LEVEL"], 2);
    for (const char* key : {"frames", "prefs", "events", "player", "board", "inventory"})
        EXPECT_EQ(reduced[key], full[key]) << key;
}

TEST_F(LevelPlay, EveryCellButThePlayersHoldsACardAfterEachMove) {
    int lastMax = 10;
    for (size_t moves = 1; moves <= LEVEL_TAPS.size(); ++moves) {
        SCOPED_TRACE("after move " + std::to_string(moves));
        json report = Play(moves);
        const json& player = report["player"];
        EXPECT_EQ(player["NumberOfMoves"], moves);
        EXPECT_FALSE(player["isMoving"]);
        std::string tapped =
            std::to_string(player["X"].get<int>()) + " " + std::to_string(player["Y"].get<int>());
        EXPECT_EQ(tapped, LEVEL_TAPS[moves - 1]);
        EXPECT_GE(player["MaxScore"].get<int>(), lastMax);
        lastMax = player["MaxScore"];
        EXPECT_EQ(player["isLocked"], moves == LEVEL_TAPS.size());

        for (const json& cell : report["board"]) {
            bool playersCell = cell["X"] == player["X"] && cell["Y"] == player["Y"];
            EXPECT_EQ(cell["displays"], playersCell ? 0 : 1) << cell.dump();
            if (playersCell) continue;
            std::string card = SignText(cell["sign"]) + std::to_string(cell["number"].get<int>());
            EXPECT_EQ(cell["shown"], card) << cell.dump();
        }
    }
}

TEST_F(LevelPlay, LockedNumberEndsTheLevelTwoSecondsLater) {
    json report = Play(LEVEL_TAPS.size(), 130);
    EXPECT_EQ(report["player"]["CurrentScore"], 0);
    EXPECT_EQ(report["player"]["MaxScore"], 86);
    EXPECT_EQ(report["prefs"]["LEVEL"], 2);
    EXPECT_EQ(report["prefs"]["BEST_SCORE"], 86);
    std::vector<std::string> sdk;
    for (const json& e : report["events"])
        if (e["kind"] == "sdk" && e["name"] != "tutorial_step_completed") sdk.push_back(e["name"]);
    EXPECT_EQ(sdk, (std::vector<std::string>{"gameplay_started", "level_started",
                                             "tutorial_step_started", "level_completed"}));
}

// A key stands for a finger on the cell: behind the loading screen, on the frame the next
// level loads under the black cover, or under the settings panel it plays nothing, and the
// board is left as its set-up laid it.
TEST_F(LevelPlay, KeysPressedWhileTheBoardIsCoveredPlayNothing) {
    const std::string levelOne = "wait 130\n" + TapSteps(LEVEL_TAPS) +
                                 "wait 130\nclick LeaderboardPanel\nclick ButtonNextLevel\n";
    const struct {
        const char* what;
        std::string script;
        int level;
    } cases[] = {
        {"the loading screen", "wait 5\nkey d\nwait 130\nuntil-idle 300\n", 1},
        {"the next level's load", levelOne + "wait 1\nkey d\nuntil-idle 300\n", 2},
        {"the settings panel", "wait 130\nclick ButtonSetting\nkey right\nuntil-idle 300\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        json report = Run(c.script);
        EXPECT_EQ(report["prefs"].value("LEVEL", 1), c.level);
        EXPECT_EQ(report["player"]["NumberOfMoves"], 0);
        EXPECT_EQ(report["player"]["X"], 1);
        for (const json& cell : report["board"]) {
            bool centre = cell["X"] == 1 && cell["Y"] == 1;
            EXPECT_EQ(cell["displays"], centre ? 0 : 1) << cell.dump();
        }
        if (c.level == 1) {
            EXPECT_FALSE(report["prefs"].contains("TUTORIAL_DONE")) << "the hand is still to come";
        }
    }
}

TEST_F(LevelPlay, TwoLevelsWithAnUpgradeBoughtBetweenThem) {
    std::string script = "wait 130\n" + TapSteps(LEVEL_TAPS) +
                         "wait 130\n"                // the digits fall, the win panel shows
                         "click LeaderboardPanel\n"  // closes it
                         "click ButtonNextLevel\n"
                         "until-idle 300\n"
                         "key g\n"              // 500 coins
                         "click StartNumber\n"  // 50 of them buy start number 15
                         "until-idle 300\n" +
                         TapSteps(SECOND_LEVEL_TAPS) + "wait 130\n";
    json report = Run(script);

    EXPECT_EQ(report["prefs"]["LEVEL"], 3);
    EXPECT_EQ(report["prefs"]["START_NUMBER"], 15);
    EXPECT_EQ(report["prefs"]["STARTNUMBERLEVEL"], 2);
    EXPECT_EQ(report["prefs"]["BEST_SCORE"], 368);
    // 50 from level 1, 500 from the key, 50 for the upgrade, 50 from level 2.
    EXPECT_EQ(report["inventory"]["GOLD"], 550);
    EXPECT_EQ(report["prefs"]["Inventory_GOLD"], 550);
    EXPECT_EQ(report["upgrades"], json({{"StartNumberLevel", 2},
                                        {"IncomeLevel", 1},
                                        {"StartNumberPrice", 100},
                                        {"IncomePrice", 50}}));
    EXPECT_EQ(report["game"]["IsLevelEnd"], true);
    EXPECT_EQ(report["game"]["scenes"], json::array({0, 2}));

    ASSERT_NE(FindObject(report, "PanelWinLevel"), nullptr);
    EXPECT_EQ((*FindObject(report, "PanelWinLevel"))["shown"], true);
    EXPECT_EQ((*FindObject(report, "EndLevelTextCurrentScore"))["text"], "368");
    EXPECT_EQ((*FindObject(report, "EndLevelBestScoreText"))["text"], "368");
    EXPECT_EQ((*FindObject(report, "IncomeText"))["text"], "+50");

    std::vector<std::string> sdk;
    for (const json& e : report["events"]) {
        if (e["kind"] != "sdk") continue;
        std::string name = e["name"];
        if (e.contains("event")) name += " " + e["event"].get<std::string>();
        if (e.contains("value")) name += " " + e["value"].dump();
        if (sdk.empty() || sdk.back() != name) sdk.push_back(name);  // one per run of taps
    }
    EXPECT_EQ(sdk, (std::vector<std::string>{"gameplay_started", "level_started 1",
                                             "tutorial_step_started 1", "tutorial_step_completed",
                                             "level_completed", "gameplay_started",
                                             "level_started 2", "design UPGRADE_START_NUMBER 2.0",
                                             "tutorial_step_completed", "level_completed"}));
}

}  // namespace
