// A session recorded in the window, on an Xvfb of the test's own, replays headless and in
// the window to the same game.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/backends/sqlite_store.h"
#include "engine/store.h"
#include "tests/app/program_runner.h"
#include "tests/support/xvfb_server.h"

namespace {

using nlohmann::json;
using programtest::Outcome;
using programtest::ReadFile;
using programtest::RunNumhop;

// Taps, keys, a purchase and a settings toggle, on a save past the tutorial (the upgrade
// panel shows until the first move).
const char* const PLAY =
    "wait 130\nkey g\nclick StartNumber\nclick ButtonSetting\nclick ToggleSound\nkey escape\n"
    "tap 1 0\nuntil-idle 120\n";

// Plays the player with the X server's own test input (XTEST): once the game's window
// shows, waits for the level, presses the mouse at the window point given, types "g" and
// asks the window to close, as its close button does. Exits with the game's exit code.
const char* const CLICK_AND_CLOSE = R"(
import ctypes, sys, time
from x_client import W, x, start_game, ask_to_close
xt = ctypes.CDLL("libXtst.so.6")
x.XTranslateCoordinates.argtypes = [ctypes.c_void_p, W, W, ctypes.c_int, ctypes.c_int,
                                    ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                    ctypes.POINTER(W)]
x.XStringToKeysym.argtypes = [ctypes.c_char_p]
x.XStringToKeysym.restype = W
x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, W]
x.XKeysymToKeycode.restype = ctypes.c_ubyte
xt.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                    ctypes.c_ulong]
xt.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xt.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

game, d, w = start_game(sys.argv[3:])
if w:
    time.sleep(3.0)  # the loading screen fills in about two seconds
    rx, ry, child = ctypes.c_int(), ctypes.c_int(), W()
    x.XTranslateCoordinates(d, w, x.XDefaultRootWindow(d), int(sys.argv[1]), int(sys.argv[2]),
                            ctypes.byref(rx), ctypes.byref(ry), ctypes.byref(child))
    xt.XTestFakeMotionEvent(d, -1, rx.value, ry.value, 0)
    xt.XTestFakeButtonEvent(d, 1, 1, 0)
    xt.XTestFakeButtonEvent(d, 1, 0, 30)
    g = x.XKeysymToKeycode(d, x.XStringToKeysym(b"g"))
    xt.XTestFakeKeyEvent(d, g, 1, 300)
    xt.XTestFakeKeyEvent(d, g, 0, 30)
    x.XSync(d, 0)
    time.sleep(0.6)
    ask_to_close(d, w)
sys.exit(game.wait())
)";

// What a headless run cannot hold: where the drawn cards lie, the log, which tells of the
// window's sound device and the like, and the pace of the window's frames.
json WithoutDrawing(json report) {
    report.erase("log");
    report.erase("pace");
    report["player"].erase("rect");
    for (json& cell : report["board"]) cell.erase("rect");
    return report;
}

class RecordWindow : public programtest::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        xvfb = std::make_unique<xvfbtest::XvfbServer>(720, 1280);
        if (xvfb->Display().empty()) GTEST_SKIP() << xvfb->Error();
    }
    void TearDown() override {
        xvfb.reset();
        ProgramTest::TearDown();
    }
    // Mesa and the X libraries keep caches until exit; they are not ours to free.
    std::string OnDisplay() const { return xvfb->ShellPrefix() + "ASAN_OPTIONS=detect_leaks=0 "; }

    std::unique_ptr<xvfbtest::XvfbServer> xvfb;
};

TEST_F(RecordWindow, ASessionRecordedInTheWindowReplaysToTheSameGame) {
    {
        engine::Store store(engine::OpenSqliteStore(Path("data")));
        store.SetInt("TUTORIAL_DONE", 1);
        store.Save();
    }
    WriteText("play.txt", PLAY);
    Outcome played =
        RunNumhop("--seed 21 --data-dir " + Path("data") + " --script " + Path("play.txt") +
                      " --record " + Path("play.rec") + " --report " + Path("window.json"),
                  OnDisplay());
    ASSERT_EQ(played.code, 0) << played.out;
    json window = json::parse(ReadFile(dir / "window.json"));
    ASSERT_EQ(window["prefs"]["START_NUMBER"], 15) << "the purchase went through";
    ASSERT_EQ(window["prefs"]["Sound"], 0) << "the toggle went off";
    std::string recording = ReadFile(dir / "play.rec");
    EXPECT_NE(recording.find("\nscreen 540 960\n"), std::string::npos) << recording;

    Outcome headless =
        RunNumhop("--headless --replay " + Path("play.rec") + " --report " + Path("headless.json"));
    ASSERT_EQ(headless.code, 0) << headless.out;
    EXPECT_EQ(WithoutDrawing(json::parse(ReadFile(dir / "headless.json"))), WithoutDrawing(window));

    // In the window too, cut short after the purchase to keep the test quick.
    Outcome again =
        RunNumhop("--replay " + Path("play.rec") + " --frames 133 --report " + Path("again.json"),
                  OnDisplay());
    ASSERT_EQ(again.code, 0) << again.out;
    json replayed = json::parse(ReadFile(dir / "again.json"));
    EXPECT_EQ(replayed["frames"], 133);
    EXPECT_EQ(replayed["prefs"]["START_NUMBER"], 15);
    EXPECT_EQ(replayed["inventory"]["GOLD"], 450);
}

// A real click (off a cell's centre) and key, from the X server, reach the recording and
// replay to the same game, whenever in the level they came.
TEST_F(RecordWindow, RealInputIsRecordedAndReplaysToTheSameGame) {
    if (std::system("command -v python3 >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is missing";
    // Where cell (1, 0) shows in a window of the default size, as a headless run places it.
    Outcome placed = RunNumhop("--headless --seed 21 --frames 200 --data-dir " + Path("placed") +
                               " --report " + Path("at.json"));
    ASSERT_EQ(placed.code, 0) << placed.out;
    json cell = json::parse(ReadFile(dir / "at.json"))["board"][1];
    ASSERT_EQ(cell["X"], 1);
    ASSERT_EQ(cell["Y"], 0);
    const int x = static_cast<int>(cell["screen"][0].get<double>()) + 9;
    const int y = static_cast<int>(cell["screen"][1].get<double>()) - 7;

    WriteText("click.py", CLICK_AND_CLOSE);
    Outcome played = RunNumhop("--seed 21 --data-dir " + Path("data") + " --record " +
                                   Path("play.rec") + " --report " + Path("window.json"),
                               OnDisplay() + xvfbtest::PYTHON_WITH_X_CLIENT + Path("click.py") +
                                   " " + std::to_string(x) + " " + std::to_string(y));
    ASSERT_EQ(played.code, 0) << played.out;
    std::string recording = ReadFile(dir / "play.rec");
    bool pressed = recording.find("\ntap ") != std::string::npos ||
                   recording.find("\nclick ") != std::string::npos ||
                   recording.find("\npress ") != std::string::npos;
    EXPECT_TRUE(pressed) << recording;
    EXPECT_NE(recording.find("key g\n"), std::string::npos) << recording;

    Outcome headless =
        RunNumhop("--headless --replay " + Path("play.rec") + " --report " + Path("headless.json"));
    ASSERT_EQ(headless.code, 0) << headless.out;
    json window = json::parse(ReadFile(dir / "window.json"));
    EXPECT_EQ(WithoutDrawing(json::parse(ReadFile(dir / "headless.json"))), WithoutDrawing(window))
        << recording;
}

}  // namespace
