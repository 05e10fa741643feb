// When the window's frames come, on an Xvfb of the test's own, read from the report's pace
// (each frame with the wait the loop planned after it): the loading screen and a window
// script at the target rate throughout, and a tap that ends a rest or a hold followed by
// frames at the target rate, with no frame held back by the wait the tap cut short.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <map>
#include <string>

#include "engine/backends/sqlite_store.h"
#include "engine/store.h"
#include "tests/app/window_program.h"

namespace {

using nlohmann::json;
using programtest::Outcome;
using programtest::ReadFile;
using programtest::RunNumhop;
namespace fs = std::filesystem;

constexpr double FRAME = 1.0 / 60.0;
// A wait planned "at the target rate" is one frame at most; the slow ones are 1/30 s and up.
constexpr double AT_THE_RATE = FRAME + 0.002;
// The loading screen fills in 125 frames.
constexpr int LOADING_FRAMES = 125;
// The frames of a hop.
constexpr int HOP_FRAMES = 14;

// Plays the player with the X server's own test input (XTEST): once the game's window
// shows, waits the seconds given, clicks the window point given, lets the hop run and asks
// the window to close. Exits with the game's exit code.
const char* const TAP_AFTER_A_PAUSE = R"(
import sys, time
from x_client import x, start_game, ask_to_close, click

game, d, w = start_game(sys.argv[4:])
if w:
    time.sleep(float(sys.argv[1]))
    click(d, w, int(sys.argv[2]), int(sys.argv[3]))
    time.sleep(0.8)
    ask_to_close(d, w)
sys.exit(game.wait())
)";

// The report's pace by frame: a column of its rows ([frame, seconds, wait]).
std::map<int64_t, double> PaceColumn(const json& report, size_t column) {
    std::map<int64_t, double> values;
    for (const json& row : report["pace"])
        values[row[0].get<int64_t>()] = row[column].get<double>();
    return values;
}
constexpr size_t SECONDS = 1;
constexpr size_t PLANNED_WAIT = 2;

int64_t FrameOf(const json& report, const std::string& sdkEvent) {
    for (const json& event : report["events"])
        if (event["kind"] == "sdk" && event["name"] == sdkEvent) return event["frame"];
    return -1;
}

using WindowPace = programtest::WindowProgramTest;

// Past the tutorial the board stands still and the window rests; on the first board the
// hand taps and holds between its taps, its moves drawn at half the rate. Either way the
// tap's frame and the hop's after it wait one frame each at most.
TEST_F(WindowPace, ATapAfterARestOrAHoldIsFollowedByFramesAtTheTargetRate) {
    if (std::system("command -v python3 >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is missing";
    auto [x, y] = CellAboveTheNumber();
    const std::string point = std::to_string(x) + " " + std::to_string(y);
    WriteText("tap.py", TAP_AFTER_A_PAUSE);

    for (bool tutorialDone : {true, false}) {
        SCOPED_TRACE(tutorialDone ? "resting" : "the hand holding or easing");
        fs::remove_all(dir / "data");
        if (tutorialDone) {
            engine::Store store(engine::OpenSqliteStore(Path("data")));
            store.SetInt("TUTORIAL_DONE", 1);
            store.Save();
        }
        // The loading screen (about 2 s), the cover's fade, then well over a second still.
        Outcome played = RunNumhop(
            "--seed 21 --data-dir " + Path("data") + " --report " + Path("window.json"),
            OnDisplay() + xvfbtest::PYTHON_WITH_X_CLIENT + Path("tap.py") + " 5.0 " + point);
        ASSERT_EQ(played.code, 0) << played.out;
        json report = json::parse(ReadFile(dir / "window.json"));
        std::map<int64_t, double> waits = PaceColumn(report, PLANNED_WAIT);

        for (int64_t frame = 1; frame < LOADING_FRAMES; ++frame)
            ASSERT_LE(waits.at(frame), AT_THE_RATE) << "loading, frame " << frame;
        int64_t tap = FrameOf(report, "tutorial_step_completed");
        ASSERT_GT(tap, LOADING_FRAMES) << "the tap came after the loading screen";
        ASSERT_GT(waits.at(tap - 1), AT_THE_RATE) << "the window waited slowly before the tap";
        // The tap's frame lasts one frame, however long the wait it ended: a toggle's knob or
        // a hop's first step moves in it as at a steady rate.
        EXPECT_LE(PaceColumn(report, SECONDS).at(tap), AT_THE_RATE);
        for (int64_t frame = tap; frame <= tap + HOP_FRAMES; ++frame)
            EXPECT_LE(waits.at(frame), AT_THE_RATE) << "frame " << frame - tap << " of the hop";
    }
}

// A script's frames are fixed 1/60 s of game time and come at the target rate from first to
// last, through the loading screen and a second and a half in which nothing moves.
TEST_F(WindowPace, AWindowScriptRunsAtTheTargetRateThroughout) {
    {
        engine::Store store(engine::OpenSqliteStore(Path("data")));
        store.SetInt("TUTORIAL_DONE", 1);
        store.Save();
    }
    WriteText("s.txt", "wait 130\nwait 90\n");
    Outcome run = RunNumhop("--seed 21 --data-dir " + Path("data") + " --script " + Path("s.txt") +
                                " --report " + Path("r.json"),
                            OnDisplay());
    ASSERT_EQ(run.code, 0) << run.out;
    json report = json::parse(ReadFile(dir / "r.json"));
    ASSERT_EQ(report["pace"].size(), 220u);
    for (const json& row : report["pace"]) {
        EXPECT_FLOAT_EQ(row[1].get<float>(), static_cast<float>(FRAME)) << row;
        EXPECT_LE(row[2].get<double>(), AT_THE_RATE) << row;
    }
}

}  // namespace
