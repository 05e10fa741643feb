// A session recorded in the window, on an Xvfb of the test's own, replays headless and in
// the window to the same game.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/backends/sqlite_store.h"
#include "engine/store.h"
#include "tests/app/window_program.h"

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
from x_client import x, xt, start_game, ask_to_close, click
x.XStringToKeysym.argtypes = [ctypes.c_char_p]
x.XStringToKeysym.restype = ctypes.c_ulong
x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XKeysymToKeycode.restype = ctypes.c_ubyte
xt.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

game, d, w = start_game(sys.argv[3:])
if w:
    time.sleep(3.0)  # the loading screen fills in about two seconds
    click(d, w, int(sys.argv[1]), int(sys.argv[2]))
    g = x.XKeysymToKeycode(d, x.XStringToKeysym(b"g"))
    xt.XTestFakeKeyEvent(d, g, 1, 300)
    xt.XTestFakeKeyEvent(d, g, 0, 30)
    x.XSync(d, 0)
    time.sleep(0.6)
    ask_to_close(d, w)
sys.exit(game.wait())
)";

// What a headless run cannot hold: where the drawn cards lie, where the drawn pointer stands
// (it follows the real mouse), the log, which tells of the window's sound device and the
// like, and the pace of the window's frames.
json WithoutDrawing(json report) {
    report.erase("log");
    report.erase("pace");
    report["player"].erase("rect");
    for (json& cell : report["board"]) cell.erase("rect");
    for (json& object : report["objects"]) object.erase("rect");
    return report;
}

using RecordWindow = programtest::WindowProgramTest;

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
    // Off the centre of cell (1, 0), but on its card.
    auto [centreX, centreY] = CellAboveTheNumber();
    const int x = centreX + 9;
    const int y = centreY - 7;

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
