// A session recorded in the window, on an Xvfb of the test's own, replays headless and in
// the window to the same game.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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

// What a headless run cannot hold: where the drawn cards lie, and the log, which tells of
// the window's sound device and the like.
json WithoutDrawing(json report) {
    report.erase("log");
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
    Outcome played = RunNumhop("--seed 21 --data-dir " + Path("data") + " --script " +
                                   Path("play.txt") + " --record " + Path("play.rec") +
                                   " --report " + Path("window.json"),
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
    Outcome again = RunNumhop(
        "--replay " + Path("play.rec") + " --frames 133 --report " + Path("again.json"),
        OnDisplay());
    ASSERT_EQ(again.code, 0) << again.out;
    json replayed = json::parse(ReadFile(dir / "again.json"));
    EXPECT_EQ(replayed["frames"], 133);
    EXPECT_EQ(replayed["prefs"]["START_NUMBER"], 15);
    EXPECT_EQ(replayed["inventory"]["GOLD"], 450);
}

}  // namespace
