// In Arabic, written from right to left, the interface is laid out as the mirror image of the
// English one, as a player meets it in a scripted run: the HUD's corners trade sides, a press
// reaches a button where it shows, a switch stands left of its label; the board stays.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "tests/app/program_runner.h"

namespace {

using nlohmann::json;
using programtest::ProgramTest;

const std::string ENGLISH = "LANGUAGE= LC_ALL= LANG=en_US.UTF-8";
const std::string ARABIC = "LANGUAGE= LC_ALL= LANG=ar_EG.UTF-8";
// A headless run's screen, in pixels.
constexpr float WIDTH = 540.0f;
const std::string SCREEN_STEP = "screen 540 960\n";

struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;
    float Middle() const { return (left + right) / 2.0f; }
};

// Where the shown object at `path` lies on the screen.
Box RectAt(const json& report, const std::string& path) {
    for (const json& object : report["objects"]) {
        if (object["path"] != path || !object.contains("rect")) continue;
        const json& r = object["rect"];
        return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
    }
    ADD_FAILURE() << "no " << path << " shown";
    return {};
}

bool ShownAt(const json& report, const std::string& path) {
    for (const json& object : report["objects"])
        if (object["path"] == path) return object["shown"] == true;
    return false;
}

const std::string HUD = "MainScene/UIManager/";
const std::string SETTINGS = HUD + "PanelSettings";
const std::string SOUND = SETTINGS + "/Card/ToggleSound";

class RightToLeft : public ProgramTest {
protected:
    json Run(const std::string& script, const std::string& language) {
        std::filesystem::remove_all(dir / "data");  // each run starts from a fresh save
        return RunSeeded(script, language);
    }
};

TEST_F(RightToLeft, InArabicTheHudsCornersTradeSidesAndTheBoardStays) {
    json english = Run("wait 130\n", ENGLISH);
    json arabic = Run("wait 130\n", ARABIC);
    EXPECT_EQ(english["game"]["gameLang"], "en");
    EXPECT_EQ(arabic["game"]["gameLang"], "ar");

    const Box coinLeftToRight = RectAt(english, HUD + "PanelGolds/Coin");
    const Box menuLeftToRight = RectAt(english, HUD + "ButtonSetting");
    EXPECT_LT(coinLeftToRight.Middle(), WIDTH / 2);
    EXPECT_GT(menuLeftToRight.Middle(), WIDTH / 2);
    EXPECT_GT(RectAt(arabic, HUD + "PanelGolds/Coin").Middle(), WIDTH / 2);
    EXPECT_LT(RectAt(arabic, HUD + "ButtonSetting").Middle(), WIDTH / 2);
    // Each is the other's mirror image, and so is what stands beside it.
    const char* const mirrored[] = {"PanelGolds/Coin",         "PanelGolds/TextGolds",
                                    "PanelGems/Gem",           "ButtonSetting",
                                    "LevelTitle/TextLevel",    "LevelTitle/LevelNumber",
                                    "HighScoreTitle/BestIcon", "HighScoreTitle/TextBest"};
    for (const char* path : mirrored) {
        SCOPED_TRACE(path);
        Box ltr = RectAt(english, HUD + path);
        Box rtl = RectAt(arabic, HUD + path);
        EXPECT_FLOAT_EQ(rtl.left, WIDTH - ltr.right);
        EXPECT_FLOAT_EQ(rtl.right, WIDTH - ltr.left);
        EXPECT_FLOAT_EQ(rtl.top, ltr.top);
        EXPECT_FLOAT_EQ(rtl.bottom, ltr.bottom);
    }

    // The board, its cards and numbers, and the hand that points at one of them, stay.
    EXPECT_EQ(arabic["board"], english["board"]);
    EXPECT_EQ(arabic["player"], english["player"]);
    ASSERT_TRUE(ShownAt(arabic, HUD + "TutorialHand"));
    Box hand = RectAt(arabic, HUD + "TutorialHand");
    Box handLeftToRight = RectAt(english, HUD + "TutorialHand");
    EXPECT_FLOAT_EQ(hand.left, handLeftToRight.left);
    EXPECT_FLOAT_EQ(hand.top, handLeftToRight.top);
}

// The menu button's middle, 130 reference pixels square, 40 in from its side and 50 down,
// at half scale on the headless screen; the drawn pointer goes where the press is.
TEST_F(RightToLeft, APressOpensTheSettingsWhereTheMenuButtonShows) {
    constexpr float RIGHT = 487.5f;
    constexpr float LEFT = 52.5f;
    const struct {
        const std::string& language;
        float x;
        bool opens;
    } cases[] = {
        {ENGLISH, RIGHT, true},
        {ENGLISH, LEFT, false},  // the coins
        {ARABIC, LEFT, true},
        {ARABIC, RIGHT, false},
    };
    for (const auto& c : cases) {
        const std::string press = "press " + std::to_string(c.x) + " 57.5\n";
        SCOPED_TRACE(c.language + ", " + press);
        json report = Run("wait 130\n" + SCREEN_STEP + press + "wait 30\n", c.language);
        EXPECT_EQ(ShownAt(report, SETTINGS), c.opens);
        EXPECT_FLOAT_EQ(RectAt(report, "MainScene/CursorCanvas/Cursor").Middle(), c.x);
    }
}

// The platforms' way: in a right-to-left interface the switch is left of its label, and on
// puts its knob at the left end, where the reading starts.
TEST_F(RightToLeft, InArabicASwitchStandsLeftOfItsLabelWithItsKnobLeftWhenOn) {
    const std::string settings = "wait 130\nclick ButtonSetting\nwait 40\n";
    const std::string turnedOff = "click ToggleSound\nwait 40\n";
    const struct {
        const std::string& language;
        bool on;
        bool knobLeft;
    } cases[] = {
        {ENGLISH, true, false},
        {ENGLISH, false, true},
        {ARABIC, true, true},
        {ARABIC, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language + (c.on ? ", on" : ", off"));
        json report = Run(settings + (c.on ? "" : turnedOff), c.language);
        ASSERT_TRUE(ShownAt(report, SETTINGS));
        EXPECT_EQ(report["prefs"]["SETTING_SOUND"], c.on ? 1 : 0);
        Box toggle = RectAt(report, SOUND);
        Box knob = RectAt(report, SOUND + "/Knob");
        Box label = RectAt(report, SETTINGS + "/Card/TextSound");
        EXPECT_EQ(knob.Middle() < toggle.Middle(), c.knobLeft);
        bool arabic = c.language == ARABIC;
        EXPECT_EQ(label.left >= toggle.right, arabic) << "the label is after the switch";
        EXPECT_EQ(label.right <= toggle.left, !arabic);
    }
}

}  // namespace
