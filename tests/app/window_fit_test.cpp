// The board fits every window shape, on an Xvfb of each case's own: with five-digit cards,
// the widest there are, every card and its glyphs show inside the window, clear of the HUD.
// So it does in full screen, where no window manager runs (as here) to make it so.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/game_run.h"
#include "engine/backends/png_writer.h"
#include "engine/backends/sqlite_store.h"
#include "engine/store.h"
#include "tests/app/program_runner.h"
#include "tests/support/xvfb_server.h"

namespace {

using nlohmann::json;
using programtest::ReadFile;
using programtest::RunNumhop;

// Large enough for the largest window of the table, either way up.
constexpr int SCREEN_SIDE = 1920;
// A start number this high makes every card of the first level five digits long.
constexpr int FIVE_DIGIT_START = 99999;
// The level is laid behind the loading screen by then, which is enough for the rects; the
// look at the pixels waits for the loading screen and the black cover's fade to pass.
constexpr const char* LAID_OUT = "wait 30\n";
constexpr const char* SHOWN = "wait 160\n";
// F11 once the hand taps over a kept picture; a few frames for the window to follow.
constexpr const char* INTO_FULL_SCREEN = "key f11\nwait 20\n";
// Glyphs are drawn in colour, the tiles and the background in dark greys.
constexpr int SATURATION = 60;
// Edge pixels that a glyph's antialiasing reaches beyond its outline.
constexpr float EDGE = 2.0f;

struct WindowShape {
    const char* name;
    int width, height;
    bool look;                ///< the screenshot is checked against the rects too
    bool fullScreen = false;  ///< F11 takes the window from this size to the screen's
};

std::ostream& operator<<(std::ostream& out, const WindowShape& shape) { return out << shape.name; }

struct ScreenRect {
    float left, top, right, bottom;

    bool Holds(float x, float y, float edge) const {
        return x >= left - edge && x <= right + edge && y >= top - edge && y <= bottom + edge;
    }
};

ScreenRect RectOf(const json& rect) {
    return {rect[0].get<float>(), rect[1].get<float>(), rect[2].get<float>(), rect[3].get<float>()};
}

bool IsColoured(glm::u8vec4 p) {
    int high = std::max({p.r, p.g, p.b});
    int low = std::min({p.r, p.g, p.b});
    return high - low > SATURATION;
}

class WindowFit : public programtest::ProgramTest,
                  public ::testing::WithParamInterface<WindowShape> {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        xvfb = std::make_unique<xvfbtest::XvfbServer>(SCREEN_SIDE, SCREEN_SIDE);
        if (xvfb->Display().empty()) GTEST_SKIP() << xvfb->Error();
    }
    void TearDown() override {
        xvfb.reset();
        ProgramTest::TearDown();
    }

    std::unique_ptr<xvfbtest::XvfbServer> xvfb;
};

TEST_P(WindowFit, EveryCardAndItsGlyphsShowInsideTheWindow) {
    const WindowShape shape = GetParam();
    {
        engine::Store store(engine::OpenSqliteStore(Path("data")));
        store.SetInt(app::WINDOW_WIDTH_PPREF, shape.width);
        store.SetInt(app::WINDOW_HEIGHT_PPREF, shape.height);
        store.SetInt("START_NUMBER", FIVE_DIGIT_START);
        store.Save();
    }
    WriteText("s.txt", std::string(shape.look ? SHOWN : LAID_OUT) +
                           (shape.fullScreen ? INTO_FULL_SCREEN : ""));
    auto run = RunNumhop("--seed 7 --sdk-delay 0 --data-dir " + Path("data") + " --script " +
                             Path("s.txt") + " --screenshot " + Path("shot.png") + " --report " +
                             Path("r.json"),
                         xvfb->ShellPrefix() + "ASAN_OPTIONS=detect_leaks=0");
    ASSERT_EQ(run.code, 0) << run.out;
    json report = json::parse(ReadFile(dir / "r.json"));
    engine::RgbaImage shot;
    std::string error;
    ASSERT_TRUE(engine::ReadPng(Path("shot.png"), shot, error)) << error;
    const int width = shape.fullScreen ? SCREEN_SIDE : shape.width;
    const int height = shape.fullScreen ? SCREEN_SIDE : shape.height;
    ASSERT_EQ(shot.width, width);
    ASSERT_EQ(shot.height, height);
    // The store keeps the window's own size, never the full screen's.
    engine::Store saved(engine::OpenSqliteStore(Path("data")));
    EXPECT_EQ(saved.GetInt(app::WINDOW_WIDTH_PPREF, 0), shape.width);
    EXPECT_EQ(saved.GetInt(app::WINDOW_HEIGHT_PPREF, 0), shape.height);

    std::vector<ScreenRect> cards;
    for (const json& cell : report["board"]) {
        ASSERT_TRUE(cell["rect"].is_array()) << cell.dump();
        cards.push_back(RectOf(cell["rect"]));
        if (cell["displays"] == 1) {
            EXPECT_EQ(cell["shown"].get<std::string>().size(), 6u) << cell;
        }
    }
    ASSERT_EQ(cards.size(), 9u);
    ASSERT_TRUE(report["player"]["rect"].is_array());
    cards.push_back(RectOf(report["player"]["rect"]));
    EXPECT_EQ(report["player"]["CurrentScore"], FIVE_DIGIT_START);

    ScreenRect board = cards.front();
    for (const ScreenRect& card : cards) {
        EXPECT_GE(card.left, 0.0f);
        EXPECT_GE(card.top, 0.0f);
        EXPECT_LE(card.right, static_cast<float>(width));
        EXPECT_LE(card.bottom, static_cast<float>(height));
        board = {std::min(board.left, card.left), std::min(board.top, card.top),
                 std::max(board.right, card.right), std::max(board.bottom, card.bottom)};
    }
    if (!shape.look) return;
    // What the rects say is what was drawn: glyph pixels inside each card, and none of the
    // board's rows coloured outside every card.
    std::vector<int> inside(cards.size(), 0);
    int outside = 0;
    int fromRow = std::max(0, static_cast<int>(board.top - EDGE));
    int toRow = std::min(height, static_cast<int>(board.bottom + EDGE) + 1);
    for (int y = fromRow; y < toRow; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!IsColoured(shot.At(x, y))) continue;
            float px = static_cast<float>(x) + 0.5f;
            float py = static_cast<float>(y) + 0.5f;
            bool held = false;
            for (size_t i = 0; i < cards.size(); ++i) {
                if (!cards[i].Holds(px, py, EDGE)) continue;
                held = true;
                ++inside[i];
            }
            if (!held) ++outside;
        }
    }
    EXPECT_EQ(outside, 0);
    for (size_t i = 0; i < cards.size(); ++i) EXPECT_GT(inside[i], 20) << "card " << i;
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowFit,
                         ::testing::Values(WindowShape{"smallest", 270, 480, true},
                                           WindowShape{"narrow", 300, 900, false},
                                           WindowShape{"phone", 360, 780, true},
                                           WindowShape{"tall_phone", 390, 844, false},
                                           WindowShape{"default", 540, 960, false},
                                           WindowShape{"full_hd_portrait", 1080, 1920, false},
                                           WindowShape{"full_hd_landscape", 1920, 1080, true},
                                           WindowShape{"full_screen", 540, 960, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
