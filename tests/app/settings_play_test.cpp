// The settings panel and the languages, as a player meets them in a scripted run.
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
using programtest::ReadFile;
using programtest::RunNumhop;

// The first level of seed 7: ten taps to the locked number.
const std::string LEVEL_ONE = leveltest::TapSteps(leveltest::FirstLevelTaps());

// Both tests go through Run, and the language test calls it four times in one folder, so data left
// by one case would otherwise be there for the next.
class SettingsPlay : public ProgramTest {
protected:
    json Run(const std::string& script, const std::string& environment = "") {
        std::filesystem::remove_all(dir / "data");  // each run starts from a fresh save
        return RunSeeded(script, environment);
    }
};

TEST_F(SettingsPlay, SwitchesKeepTheirStateAndVibrationOffIsNotFelt) {
    // The order matters: vibration is switched off and the panel closed before the level's first
    // tap, so the haptics of the whole level fall under the new setting. Sound is pressed twice
    // and ends on, which is why the level can still be heard.
    json report = Run(std::string("wait 130\n"
                                  "click ButtonSetting\n"
                                  "click ToggleSound\nwait 40\n"  // off, then on again
                                  "click ToggleSound\nwait 40\n"
                                  "click ToggleVibration\nwait 40\n"
                                  "click ButtonCloseSettings\n") +
                      LEVEL_ONE +
                      "wait 130\nclick LeaderboardPanel\nclick ButtonNextLevel\nuntil-idle 300\n");

    EXPECT_EQ(report["prefs"]["SETTING_SOUND"], 1);
    EXPECT_EQ(report["prefs"]["SETTING_VIBRATION"], 0);
    EXPECT_EQ(report["prefs"]["Sound"], 1);
    EXPECT_EQ(report["prefs"]["LEVEL"], 2);
    EXPECT_EQ((*FindObject(report, "PanelSettings"))["shown"], false);

    int sounds = 0;
    int clicks = 0;
    int levelEnds = 0;
    int felt = 0;
    int unfelt = 0;
    bool secondLevel = false;
    // Click and LevelEnd have counters of their own; a sound of any other name lands in `sounds`,
    // so one stray effect breaks the count of ten.
    for (const json& e : report["events"]) {
        if (e["kind"] == "sound" && e["name"] == "Click")
            ++clicks;
        else if (e["kind"] == "sound")
            ++(e["name"] == "LevelEnd" ? levelEnds : sounds);
        // A haptic is logged even with vibration off, its `felt` flag telling the two apart, so
        // the test can prove the requests were made and held back.
        if (e["kind"] == "haptic") ++(e["felt"] ? felt : unfelt);
        if (e["name"] == "level_started" && e["value"] == 2) secondLevel = true;
    }
    EXPECT_EQ(sounds, 10) << "one a card";
    EXPECT_EQ(levelEnds, 1) << "as the number breaks";
    // The script clicks seven times: settings, sound twice, vibration, close, leaderboard, next
    // level. The first sound press is silent, which leaves 6.
    EXPECT_EQ(clicks, 6) << "every button clicked but the toggle that turned the sound off";
    EXPECT_EQ(felt, 0) << "vibration went off before the first tap";
    EXPECT_EQ(unfelt, 10 + 1 + 1) << "ten taps, the level's success, the next-level click";
    EXPECT_TRUE(secondLevel);
}

TEST_F(SettingsPlay, InterfaceSpeaksTheSystemLanguage) {
    struct Case {
        const char* lang;
        const char* code;
        const char* next;
        const char* settings;
    };
    const Case cases[] = {
        {"zh_TW.UTF-8", "zh_Hant", "下一個", "設定值"},
        {"ar_EG.UTF-8", "ar", "التالي", "إعدادات"},
        {"fi_FI.UTF-8", "en", "Next", "Settings"},  // Finnish has no table
        {"ja_JP.UTF-8", "ja", "次", "設定"},
    };
    for (const Case& c : cases) {
        // LC_ALL and LANGUAGE outrank LANG, so both are emptied to keep the tester's own locale
        // out of the result.
        json report = Run("wait 5\n", std::string("LANGUAGE= LC_ALL= LANG=") + c.lang);
        EXPECT_EQ(report["game"]["gameLang"], c.code) << c.lang;
        // The whole array is compared, so a second entry fails as surely as a wrong code.
        EXPECT_EQ(report["log"], json::array({c.code})) << c.lang;
        EXPECT_EQ((*FindObject(report, "TextNext"))["text"], c.next) << c.lang;
        EXPECT_EQ((*FindObject(report, "TextSettings"))["text"], c.settings) << c.lang;
    }
}

}  // namespace
