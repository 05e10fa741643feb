// What a player sees in the window, on an Xvfb of the test's own: the cards and the number
// in their colours where the cells are, and labels of other scripts with no missing glyphs.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>

#include "engine/backends/png_writer.h"
#include "engine/backends/text_layer.h"
#include "tests/app/program_runner.h"
#include "tests/support/contrast.h"
#include "tests/support/first_level.h"
#include "tests/support/xvfb_server.h"

namespace {

using nlohmann::json;
using programtest::ProgramTest;
using programtest::ReadFile;
using programtest::RunNumhop;

enum class Hue { Positive, Negative, Player, Other };

// The materials' colours, lit or in shade: green cards, red cards, the yellow number.
Hue HueOf(glm::u8vec4 p) {
    int r = p.r, g = p.g, b = p.b;
    if (r > 150 && g > 120 && b < 110 && r > b + 80) return Hue::Player;
    if (g > 110 && g > r + 40 && g > b + 20) return Hue::Positive;
    if (r > 130 && r > g + 50 && r > b + 50) return Hue::Negative;
    return Hue::Other;
}

/// How many pixels of `hue` lie within `radius` of a screen point.
int CountAround(const engine::RgbaImage& image, const json& screen, Hue hue, int radius) {
    int cx = static_cast<int>(screen[0].get<float>());
    int cy = static_cast<int>(screen[1].get<float>());
    int count = 0;
    for (int y = std::max(0, cy - radius); y < std::min(image.height, cy + radius); ++y)
        for (int x = std::max(0, cx - radius); x < std::min(image.width, cx + radius); ++x)
            if (HueOf(image.At(x, y)) == hue) ++count;
    return count;
}

class WindowLook : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        xvfb = std::make_unique<xvfbtest::XvfbServer>(1024, 1280);
        if (xvfb->Display().empty()) GTEST_SKIP() << xvfb->Error();
    }
    void TearDown() override {
        xvfb.reset();
        ProgramTest::TearDown();
    }

    /// A windowed run on the test's display; ASan's leak check is off for the GL driver.
    json RunInWindow(const std::string& script, const std::string& environment = "") {
        WriteText("s.txt", script);
        auto run =
            RunNumhop("--seed 7 --data-dir " + Path("data") + " --script " + Path("s.txt") +
                          " --screenshot " + Path("shot.png") + " --report " + Path("r.json"),
                      environment + " " + xvfb->ShellPrefix() + "ASAN_OPTIONS=detect_leaks=0");
        EXPECT_EQ(run.code, 0) << run.out;
        return json::parse(ReadFile(dir / "r.json"));
    }

    std::unique_ptr<xvfbtest::XvfbServer> xvfb;
};

TEST_F(WindowLook, CardsAndTheNumberShowInTheirColoursWhereTheCellsAre) {
    json report = RunInWindow("wait 130\ntap 2 1\nuntil-idle 300\nwait 30\n");
    engine::RgbaImage shot;
    std::string error;
    ASSERT_TRUE(engine::ReadPng(Path("shot.png"), shot, error)) << error;
    ASSERT_EQ(shot.width, 540);

    int cards = 0;
    for (const json& cell : report["board"]) {
        if (cell["displays"] == 0) continue;
        bool positive = cell["sign"] == "PLUS" || cell["sign"] == "MULTIPLY";
        Hue hue = positive ? Hue::Positive : Hue::Negative;
        EXPECT_GT(CountAround(shot, cell["screen"], hue, 40), 80) << cell.dump();
        Hue other = positive ? Hue::Negative : Hue::Positive;
        EXPECT_LT(CountAround(shot, cell["screen"], other, 40), 10) << cell.dump();
        ++cards;
    }
    EXPECT_EQ(cards, 8);
    EXPECT_GT(CountAround(shot, report["player"]["screen"], Hue::Player, 40), 80);
}

glm::vec3 Srgb(glm::u8vec4 p) { return glm::vec3(p.r, p.g, p.b) / 255.0f; }

/// The commonest colour within `radius` of a screen point among the pixels `keep` accepts:
/// a flat face, lit evenly, is one colour.
template <typename Keep>
glm::vec3 CommonestAround(const engine::RgbaImage& image, const json& screen, int radius,
                          Keep keep) {
    int cx = static_cast<int>(screen[0].get<float>());
    int cy = static_cast<int>(screen[1].get<float>());
    std::map<unsigned, int> counts;
    for (int y = std::max(0, cy - radius); y < std::min(image.height, cy + radius); ++y)
        for (int x = std::max(0, cx - radius); x < std::min(image.width, cx + radius); ++x) {
            glm::u8vec4 p = image.At(x, y);
            if (keep(Srgb(p))) ++counts[(unsigned(p.r) << 16) | (unsigned(p.g) << 8) | p.b];
        }
    unsigned best = 0;
    int most = 0;
    for (auto [color, count] : counts)
        if (count > most) best = color, most = count;
    return glm::vec3((best >> 16) & 0xFF, (best >> 8) & 0xFF, best & 0xFF) / 255.0f;
}

// As drawn, at the board's tilt and in its light: the cards' glyphs against their tile, and
// the good cards (plus, times) against the bad ones (minus, divide) in lightness alone.
TEST_F(WindowLook, CardGlyphsStandOutFromTheTileAndGoodAndBadDifferInLightness) {
    json report = RunInWindow("wait 130\ntap 2 1\nuntil-idle 300\nwait 30\n");
    engine::RgbaImage shot;
    std::string error;
    ASSERT_TRUE(engine::ReadPng(Path("shot.png"), shot, error)) << error;

    using contrasttest::CieLightness;
    using contrasttest::ContrastRatio;
    double lightness[2] = {0.0, 0.0};
    int cards[2] = {0, 0};
    for (const json& cell : report["board"]) {
        if (cell["displays"] == 0) continue;
        const json& screen = cell["screen"];
        glm::vec3 tile = CommonestAround(shot, screen, 45, [](glm::vec3) { return true; });
        glm::vec3 glyph = CommonestAround(
            shot, screen, 45, [tile](glm::vec3 p) { return ContrastRatio(p, tile) > 2.0; });
        EXPECT_GE(ContrastRatio(glyph, tile), 4.5) << cell.dump();
        int good = cell["sign"] == "PLUS" || cell["sign"] == "MULTIPLY" ? 1 : 0;
        lightness[good] += CieLightness(glyph);
        ++cards[good];
    }
    ASSERT_GT(cards[0], 0);
    ASSERT_GT(cards[1], 0);
    EXPECT_GE(lightness[1] / cards[1] - lightness[0] / cards[0], 20.0)
        << "good " << lightness[1] / cards[1] << ", bad " << lightness[0] / cards[0];
}

TEST_F(WindowLook, LabelsInArabicAndJapaneseHaveEveryGlyph) {
    for (const char* lang : {"ar_EG.UTF-8", "ja_JP.UTF-8"}) {
        json report = RunInWindow("wait 10\n", std::string("LANGUAGE= LC_ALL= LANG=") + lang);
        std::string code = report["game"]["gameLang"];
        EXPECT_NE(code, "en") << lang;
        int labels = 0;
        for (const json& object : report["objects"]) {
            if (!object.contains("text")) continue;
            std::string text = object["text"];
            EXPECT_EQ(engine::MissingGlyphs(text, code), "") << lang << " " << object["path"];
            ++labels;
        }
        EXPECT_GT(labels, 10);
    }
}

/// Pixels within `radius` of (cx, cy) for which `match` holds.
template <class Match>
int CountNear(const engine::RgbaImage& image, int cx, int cy, int radius, Match match) {
    int count = 0;
    for (int y = std::max(0, cy - radius); y < std::min(image.height, cy + radius); ++y)
        for (int x = std::max(0, cx - radius); x < std::min(image.width, cx + radius); ++x)
            if (match(image.At(x, y))) ++count;
    return count;
}

bool IsGold(glm::u8vec4 p) { return p.r > 170 && p.g > 120 && p.b < 130 && p.r > p.b + 90; }
// The hand's fill, a cool white (bluer than it is red) that no card or text shows.
bool IsHandWhite(glm::u8vec4 p) {
    return p.r > 190 && std::abs(p.r - p.g) < 6 && p.b >= p.r + 4 && p.b <= p.r + 16;
}

// The window is 540 pixels wide: half a reference pixel of the 1080-wide layout.
TEST_F(WindowLook, CoinHandAndSpinnerAreDrawnFromTheirArt) {
    RunInWindow("wait 10\n");
    engine::RgbaImage shot;
    std::string error;
    ASSERT_TRUE(engine::ReadPng(Path("shot.png"), shot, error)) << error;
    ASSERT_EQ(shot.width, 540);
    // The spinner, 60 pixels wide below the loading bar: a gold ring open in its middle.
    EXPECT_GT(CountNear(shot, 270, 660, 30, IsGold), 150);
    EXPECT_EQ(CountNear(shot, 270, 660, 8, IsGold), 0);

    json report = RunInWindow("wait 200\n");
    ASSERT_TRUE(engine::ReadPng(Path("shot.png"), shot, error)) << error;
    // The coin of the top bar, 40 pixels wide from (20, 30): a disc, gold to its middle
    // and clear in its corners.
    EXPECT_GT(CountNear(shot, 40, 50, 10, IsGold), 300);
    EXPECT_EQ(CountNear(shot, 22, 32, 3, IsGold), 0);
    // The tutorial hand hangs below the card it points at, clear of the card's number.
    int handPixels = 0;
    for (const json& cell : report["board"]) {
        if (cell["displays"] == 0) continue;
        int x = static_cast<int>(cell["screen"][0].get<float>());
        int y = static_cast<int>(cell["screen"][1].get<float>());
        EXPECT_LT(CountNear(shot, x, y, 15, IsHandWhite), 20) << cell.dump();
        handPixels = std::max(handPixels, CountNear(shot, x + 28, y + 48, 26, IsHandWhite));
    }
    EXPECT_GT(handPixels, 250);
}

// The win panel dims the board and the top bar, but the coin total it has just raised lies
// over the dimming: its digits, 100 x 50 pixels from (70, 25) at this window's size, read
// as well as on the board.
TEST_F(WindowLook, TheCoinTotalStaysReadableOverTheWinPanelsDimming) {
    RunInWindow(leveltest::FirstLevelScript() + "click LeaderboardPanel\nwait 30\n");
    engine::RgbaImage shot;
    std::string error;
    ASSERT_TRUE(engine::ReadPng(Path("shot.png"), shot, error)) << error;
    ASSERT_EQ(shot.width, 540);
    const json centre = json::array({120, 50});
    glm::vec3 back = CommonestAround(shot, centre, 25, [](glm::vec3) { return true; });
    glm::vec3 digits = CommonestAround(shot, centre, 25, [back](glm::vec3 p) {
        return contrasttest::ContrastRatio(p, back) > 2.0;
    });
    EXPECT_GE(contrasttest::ContrastRatio(digits, back), 4.5);
    EXPECT_TRUE(IsGold(glm::u8vec4(glm::round(digits * 255.0f), 255)));
}

}  // namespace
