// The game in its window, on an Xvfb of the test's own: the size it opens at and remembers,
// scripted runs with a screenshot, and the store saved however the window ends.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_run.h"
#include "engine/backends/sqlite_store.h"
#include "engine/log.h"
#include "engine/store.h"
#include "tests/app/program_runner.h"
#include "tests/support/cut_font.h"
#include "tests/support/xvfb_server.h"

namespace {

using programtest::Outcome;
using programtest::ReadFile;
using programtest::RunNumhop;
namespace fs = std::filesystem;

// The screen is larger than the default window, so a remembered size can grow and still
// fit.
constexpr int SCREEN_WIDTH = 720;
constexpr int SCREEN_HEIGHT = 1280;

// Plays the window manager: once the game's window shows, resizes it to W x H and asks it
// to close, as the close button does. SDL sets the window's size again after mapping it,
// so the resize waits for the game's first picture, which comes after SDL's set-up. The
// resize comes first on the same connection, so the game sees it before the close. Exits
// with the game's exit code.
const char* const RESIZE_AND_CLOSE = R"(
import ctypes, sys, time
from x_client import W, x, start_game, ask_to_close
x.XResizeWindow.argtypes = [ctypes.c_void_p, W, ctypes.c_uint, ctypes.c_uint]

class Attributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
                ("visual", ctypes.c_void_p), ("root", W), ("c_class", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", W), ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int),
                ("all_event_masks", ctypes.c_long), ("your_event_mask", ctypes.c_long),
                ("do_not_propagate_mask", ctypes.c_long), ("override_redirect", ctypes.c_int),
                ("screen", ctypes.c_void_p)]
x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, W, ctypes.POINTER(Attributes)]
x.XGetImage.argtypes = [ctypes.c_void_p, W, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                       ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x.XGetImage.restype = ctypes.c_void_p
x.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
x.XGetPixel.restype = ctypes.c_ulong
x.XDestroyImage.argtypes = [ctypes.c_void_p]
IS_VIEWABLE, ALL_PLANES, Z_PIXMAP = 2, 0xFFFFFFFF, 2

# The screen is black (Xvfb -br) until the game paints its colour.
def is_painted(d, w):
    attributes = Attributes()
    if not x.XGetWindowAttributes(d, w, ctypes.byref(attributes)) or \
            attributes.map_state != IS_VIEWABLE:
        return False
    image = x.XGetImage(d, w, 0, 0, 1, 1, ALL_PLANES, Z_PIXMAP)
    if not image:
        return False
    pixel = x.XGetPixel(image, 0, 0)
    x.XDestroyImage(image)
    return pixel != 0

game, d, w = start_game(sys.argv[3:])
while w and not is_painted(d, w) and game.poll() is None:
    time.sleep(0.02)
if w:
    x.XResizeWindow(d, w, int(sys.argv[1]), int(sys.argv[2]))
    ask_to_close(d, w)
sys.exit(game.wait())
)";

// Reads the window's icon as a desktop would, once the game's window carries one, into the
// file named first; then ends the game as a session's end does (SIGTERM) and exits with the
// game's exit code. The other arguments are the game's command.
const char* const READ_ICON = R"(
icon=$1
shift
"$@" &
game=$!
until xprop -name NumHop -notype 32c _NET_WM_ICON >"$icon" 2>/dev/null && grep -q ' = ' "$icon"; do
  kill -0 "$game" 2>/dev/null || break
  sleep 0.05
done
kill -TERM "$game" 2>/dev/null
wait "$game"
)";

struct Size {
    uint32_t width = 0;
    uint32_t height = 0;
    bool operator==(const Size&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Size& size) {
    return out << size.width << "x" << size.height;
}

// The size in a PNG's header: big-endian width and height right after "IHDR".
Size PngSize(const fs::path& path) {
    std::string bytes = ReadFile(path);
    if (bytes.size() < 24 || bytes.compare(12, 4, "IHDR") != 0) return {};
    auto at = [&bytes](size_t i) {
        uint32_t value = 0;
        for (size_t k = 0; k < 4; ++k) value = value << 8 | static_cast<uint8_t>(bytes[i + k]);
        return value;
    };
    return {at(16), at(20)};
}

class WindowTest : public programtest::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        engine::SetLogEcho(false);
        xvfb = std::make_unique<xvfbtest::XvfbServer>(SCREEN_WIDTH, SCREEN_HEIGHT);
        if (xvfb->Display().empty()) GTEST_SKIP() << xvfb->Error();
    }
    void TearDown() override {
        xvfb.reset();
        engine::SetLogEcho(true);
        ProgramTest::TearDown();
    }

    // Mesa and the X libraries keep caches until exit; they are not ours to free.
    std::string OnDisplay() const { return xvfb->ShellPrefix() + "ASAN_OPTIONS=detect_leaks=0 "; }

    engine::Store OpenSave() const { return engine::Store(engine::OpenSqliteStore(Path("data"))); }

    void RememberSize(int width, int height) const {
        engine::Store store = OpenSave();
        store.SetInt(app::WINDOW_WIDTH_PPREF, width);
        store.SetInt(app::WINDOW_HEIGHT_PPREF, height);
        store.Save();
    }

    // A short script in the window, ending with a screenshot of its last frame.
    Outcome RunScripted(const std::string& script, const std::string& extra = "") {
        WriteText("s.txt", script);
        return RunNumhop("--seed 5 --script " + Path("s.txt") + " --data-dir " + Path("data") +
                             " --screenshot " + Path("shot.png") + " " + extra,
                         OnDisplay());
    }

    std::unique_ptr<xvfbtest::XvfbServer> xvfb;
};

// The script ends before the game saves anything itself: what the store holds then is on
// disk only if the end of the script saved it.
TEST_F(WindowTest, OpensAtTheRememberedSizeShootsThatSizeAndSavesAtTheScriptsEnd) {
    struct Case {
        const char* name;
        int width, height;  // 0: nothing remembered
        Size expected;
    } cases[] = {
        {"default", 0, 0, {540, 960}},
        {"remembered", 600, 800, {600, 800}},
        {"too small, as a damaged save would hold", 100, 100, {540, 960}},
        {"larger than the screen", 900, 1500, {720, 1280}},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir / "data");
        fs::remove(dir / "shot.png");
        if (c.width > 0) RememberSize(c.width, c.height);
        Outcome run = RunScripted("wait 2\n", "--report " + Path("r.json"));
        ASSERT_EQ(run.code, 0) << c.name << "\n" << run.out;
        EXPECT_EQ(PngSize(dir / "shot.png"), c.expected) << c.name;
        nlohmann::json report = nlohmann::json::parse(ReadFile(dir / "r.json"));
        EXPECT_FALSE(report["prefs"].empty()) << c.name;
        EXPECT_EQ(nlohmann::json(OpenSave().Values()), report["prefs"]) << c.name;
    }
}

// The desktop turned animations off, here in GTK's settings.ini: the window shows less
// motion, and says why in its log; a headless run reads only its command line.
TEST_F(WindowTest, TheDesktopsAnimationsSwitchReducesMotionInTheWindowOnly) {
    fs::create_directories(dir / "config" / "gtk-3.0");
    std::ofstream(dir / "config" / "gtk-3.0" / "settings.ini")
        << "[Settings]\ngtk-enable-animations=false\n";
    const std::string config = "XDG_CONFIG_HOME=" + Path("config") + " ";
    WriteText("s.txt", "wait 2\n");
    const struct {
        const char* what;
        std::string environment;
        const char* headless;
        bool reduced;
    } cases[] = {
        {"the window, animations off", OnDisplay() + config, "", true},
        {"the window, nothing said", OnDisplay() + "XDG_CONFIG_HOME=" + Path("none") + " ", "",
         false},
        {"headless, animations off", config, "--headless ", false},
    };
    for (const auto& c : cases) {
        Outcome run = RunNumhop(std::string(c.headless) + "--seed 5 --script " + Path("s.txt") +
                                    " --data-dir " + Path("data") + " --report " + Path("r.json"),
                                c.environment);
        ASSERT_EQ(run.code, 0) << c.what << "\n" << run.out;
        nlohmann::json report = nlohmann::json::parse(ReadFile(dir / "r.json"));
        EXPECT_EQ(report["game"]["reducedMotion"], c.reduced) << c.what;
        bool noted = false;
        for (const nlohmann::json& line : report["log"])
            noted = noted || line == "motion: reduced, as the desktop asks";
        EXPECT_EQ(noted, c.reduced) << c.what;
    }
}

TEST_F(WindowTest, AResizeIsRememberedAndTheCloseButtonSaves) {
    if (std::system("command -v python3 >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is missing";
    WriteText("resize.py", RESIZE_AND_CLOSE);
    Outcome closed =
        RunNumhop("--data-dir " + Path("data"),
                  OnDisplay() + xvfbtest::PYTHON_WITH_X_CLIENT + Path("resize.py") + " 600 900");
    ASSERT_EQ(closed.code, 0) << closed.out;
    engine::Store saved = OpenSave();
    EXPECT_EQ(saved.GetInt(app::WINDOW_WIDTH_PPREF, 0), 600);
    EXPECT_EQ(saved.GetInt(app::WINDOW_HEIGHT_PPREF, 0), 900);

    Outcome reopened = RunScripted("wait 2\n");
    ASSERT_EQ(reopened.code, 0) << reopened.out;
    EXPECT_EQ(PngSize(dir / "shot.png"), (Size{600, 900}));
}

// With no window manager, as here, nothing but the game gives the window its size back.
TEST_F(WindowTest, AFullScreenSizeIsNeverRememberedAndLeavingItGivesTheWindowItsSizeBack) {
    struct Case {
        const char* name;
        const char* script;
        Size shot;
    } cases[] = {
        {"into full screen", "wait 2\nkey f11\nwait 20\n", {SCREEN_WIDTH, SCREEN_HEIGHT}},
        {"there and back", "wait 2\nkey f11\nwait 20\nkey f11\nwait 20\n", {540, 960}},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir / "data");
        Outcome run = RunScripted(c.script);
        ASSERT_EQ(run.code, 0) << c.name << "\n" << run.out;
        EXPECT_EQ(PngSize(dir / "shot.png"), c.shot) << c.name;
        engine::Store saved = OpenSave();
        EXPECT_EQ(saved.GetInt(app::WINDOW_WIDTH_PPREF, 0), 0) << c.name;
        EXPECT_EQ(saved.GetInt(app::WINDOW_HEIGHT_PPREF, 0), 0) << c.name;
    }
}

// _NET_WM_ICON holds the icon's width, its height, then its pixels as ARGB, row by row.
std::vector<uint32_t> IconCardinals(const std::string& xprop) {
    std::vector<uint32_t> values;
    size_t equals = xprop.find(" = ");
    if (equals == std::string::npos) return values;
    std::istringstream in(xprop.substr(equals + 3));
    for (std::string value; std::getline(in, value, ',');)
        values.push_back(static_cast<uint32_t>(std::stoul(value)));
    return values;
}

// The icon is the game's drawing, square at 64 pixels: a dark tile with rounded, clear
// corners, and on it the bright arc, number and card of the drawing.
TEST_F(WindowTest, TheWindowCarriesTheGamesIconAt64Pixels) {
    if (std::system("command -v xprop >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xprop is missing (x11-utils)";
    WriteText("icon.sh", READ_ICON);
    Outcome run = RunNumhop("--data-dir " + Path("data"),
                            OnDisplay() + "sh " + Path("icon.sh") + " " + Path("icon.txt"));
    ASSERT_EQ(run.code, 0) << run.out;
    std::vector<uint32_t> icon = IconCardinals(ReadFile(dir / "icon.txt"));
    ASSERT_GE(icon.size(), 2u) << ReadFile(dir / "icon.txt").substr(0, 200);
    ASSERT_EQ(icon[0], 64u);
    ASSERT_EQ(icon[1], 64u);
    ASSERT_GE(icon.size(), 2u + 64 * 64);
    auto alpha = [](uint32_t argb) { return argb >> 24; };
    int opaque = 0, bright = 0;
    for (size_t i = 2; i < 2 + 64 * 64; ++i) {
        if (alpha(icon[i]) < 255) continue;
        ++opaque;
        uint32_t r = icon[i] >> 16 & 0xFF, g = icon[i] >> 8 & 0xFF, b = icon[i] & 0xFF;
        if (std::max({r, g, b}) > 200) ++bright;
    }
    EXPECT_EQ(alpha(icon[2]), 0u) << "the top left corner is rounded off";
    EXPECT_GT(opaque, 64 * 64 * 3 / 4);
    EXPECT_GT(bright, 200);
}

// A window plays a script with the headless run's frames, so both end in the same game.
TEST_F(WindowTest, AScriptedSessionEndsAsTheHeadlessOne) {
    const std::string script = "wait 130\ntap 1 0\nuntil-idle 120\ntap 1 1\nuntil-idle 120\n";
    Outcome windowed = RunScripted(script, "--report " + Path("window.json"));
    ASSERT_EQ(windowed.code, 0) << windowed.out;
    EXPECT_EQ(PngSize(dir / "shot.png"), (Size{540, 960}));

    nlohmann::json report = nlohmann::json::parse(ReadFile(dir / "window.json"));
    EXPECT_EQ(report["player"]["NumberOfMoves"], 2);

    Outcome headless = RunNumhop("--headless --seed 5 --script " + Path("s.txt") + " --data-dir " +
                                 Path("headless") + " --report " + Path("headless.json"));
    ASSERT_EQ(headless.code, 0) << headless.out;
    nlohmann::json expected = nlohmann::json::parse(ReadFile(dir / "headless.json"));
    // Only the window draws, so only its report holds where the cards show.
    EXPECT_TRUE(report["player"]["rect"].is_array());
    EXPECT_TRUE(expected["player"]["rect"].is_null());
    report["player"].erase("rect");
    expected["player"].erase("rect");
    for (nlohmann::json* board : {&report["board"], &expected["board"]})
        for (nlohmann::json& cell : *board) cell.erase("rect");
    for (const char* key : {"frames", "player", "board", "game"})
        EXPECT_EQ(report[key], expected[key]) << key;
}

TEST_F(WindowTest, AScreenshotThatCannotBeWrittenIsOneLineAndCodeOne) {
    Outcome run = RunNumhop("--frames 2 --data-dir " + Path("data") + " --screenshot " +
                                Path("missing/folder/shot.png"),
                            OnDisplay());
    EXPECT_EQ(run.code, 1) << run.out;
    EXPECT_NE(run.out.find("shot.png"), std::string::npos) << run.out;
    // Without a window nothing is drawn: a usage mistake, told before anything is touched.
    Outcome headless = RunNumhop("--headless --frames 2 --data-dir " + Path("headless") +
                                 " --screenshot " + Path("shot.png"));
    EXPECT_EQ(headless.code, 2) << headless.out;
    EXPECT_NE(headless.out.find("--headless"), std::string::npos) << headless.out;
}

// Indirect GLX offers no OpenGL 3.3: the X server refuses the context, and the game says so in
// its own one line rather than in Xlib's six as it ends the process.
TEST_F(WindowTest, AnXServerThatRefusesTheGlContextIsOneLineAndCodeOne) {
    Outcome run = RunNumhop("--frames 2 --data-dir " + Path("data"),
                            OnDisplay() + "LIBGL_ALWAYS_INDIRECT=1 ");
    EXPECT_EQ(run.code, 1) << run.out;
    EXPECT_EQ(run.out.find("X Error"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("window: the X server refused an OpenGL context"), std::string::npos)
        << run.out;
}

// The lines of a run's output that speak of fonts.
std::vector<std::string> FontLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.find("font") != std::string::npos) lines.push_back(line);
    return lines;
}

// Without Noto Sans there are no digits and no texts to show: the window opens, then the
// game says what to install or mend in one line and ends. A headless run draws nothing and
// needs no font.
TEST_F(WindowTest, WithoutAReadableNotoSansTheGameSaysWhatToInstallAndExitsOne) {
    const std::string fonts = Path("fonts");
    fs::create_directories(fonts);
    WriteText("fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig><dir>" + fonts +
                                "</dir><cachedir>" + Path("font-cache") +
                                "</cachedir></fontconfig>\n");
    const std::string fontconfig = "FONTCONFIG_FILE=" + Path("fonts.conf") + " ";
    const std::string cut = fonts + "/NotoSans-Regular.ttf";
    struct Case {
        const char* name;
        size_t cutAt;  // 0: the folder is empty
        const char* says;
    } cases[] = {
        {"no font at all", 0, "fonts-noto-core"},
        {"cut before its names", fonttest::CUT_BEFORE_NAMES, "damaged"},
        {"cut in its glyphs", fonttest::CUT_IN_GLYPHS, "damaged"},
    };
    for (const Case& c : cases) {
        fs::remove(cut);
        fs::remove_all(dir / "font-cache");
        if (c.cutAt > 0) {
            ASSERT_TRUE(fonttest::WriteCutNotoSans(cut, c.cutAt)) << c.name;
        }
        Outcome run = RunNumhop("--frames 5 --data-dir " + Path("data"), fontconfig + OnDisplay());
        EXPECT_EQ(run.code, 1) << c.name << "\n" << run.out;
        std::vector<std::string> lines = FontLines(run.out);
        ASSERT_EQ(lines.size(), 1u) << c.name << "\n" << run.out;
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("fonts-noto-core"), std::string::npos) << lines[0];
        if (c.cutAt > 0) {
            EXPECT_NE(lines[0].find(cut), std::string::npos) << lines[0];
        }
    }
    Outcome headless = RunNumhop("--headless --frames 5 --data-dir " + Path("data"), fontconfig);
    EXPECT_EQ(headless.code, 0) << headless.out;
    EXPECT_EQ(FontLines(headless.out), std::vector<std::string>{}) << headless.out;
}

}  // namespace
