// Recordings played back headless: the same game from the recorded start, whatever the save
// holds by then, and the save left as it was.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>

#include "engine/backends/sqlite_store.h"
#include "engine/store.h"
#include "tests/app/program_runner.h"

namespace {

using nlohmann::json;
using programtest::Outcome;
using programtest::ReadFile;
using programtest::RunNumhop;
namespace fs = std::filesystem;

// A save past the tutorial, so the upgrade panel shows until the first move: the coin key,
// a purchase, a settings toggle and a tap, each changing the save.
const char* const PLAY =
    "wait 130\nkey g\nclick StartNumber\nclick ButtonSetting\nclick ToggleSound\nkey escape\n"
    "tap 1 0\nuntil-idle 120\n";

// Every file of a folder with its bytes.
std::map<std::string, std::string> FolderBytes(const fs::path& folder) {
    std::map<std::string, std::string> bytes;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        bytes[entry.path().filename().string()] = ReadFile(entry.path());
    return bytes;
}

class RecordReplay : public programtest::ProgramTest {
protected:
    void StartPastTheTutorial() const {
        engine::Store store(engine::OpenSqliteStore(Path("data")));
        store.SetInt("TUTORIAL_DONE", 1);
        store.Save();
    }
    // Plays PLAY headless on the save in "data", recording it to `recording`.
    json PlayRecorded(const std::string& recording, const std::string& report) {
        WriteText("play.txt", PLAY);
        Outcome run = RunNumhop("--headless --seed 11 --data-dir " + Path("data") + " --script " +
                                Path("play.txt") + " --record " + Path(recording) + " --report " +
                                Path(report));
        EXPECT_EQ(run.code, 0) << run.out;
        return json::parse(ReadFile(dir / report));
    }
    Outcome Replay(const std::string& recording, const std::string& extra = "",
                   const std::string& environment = "") {
        return RunNumhop("--headless --replay " + Path(recording) + " " + extra, environment);
    }
};

TEST_F(RecordReplay, AReplayStartsFromTheRecordedSaveAndLeavesTheCurrentSaveAlone) {
    StartPastTheTutorial();
    json played = PlayRecorded("first.rec", "played.json");
    ASSERT_EQ(played["prefs"]["START_NUMBER"], 15) << "the purchase went through";
    ASSERT_EQ(played["prefs"]["Sound"], 0) << "the toggle went off";
    std::string recording = ReadFile(dir / "first.rec");
    EXPECT_NE(recording.find("\nseed 11\n"), std::string::npos) << recording;
    EXPECT_NE(recording.find("\npref TUTORIAL_DONE int 1\n"), std::string::npos) << recording;
    EXPECT_EQ(recording.find("START_NUMBER"), std::string::npos) << "the start held none";
    EXPECT_NE(recording.find("\nclick StartNumber\n"), std::string::npos) << recording;

    // By now the save holds the purchase: a second run of the same play starts elsewhere.
    json again = PlayRecorded("second.rec", "again.json");
    ASSERT_NE(again["prefs"]["START_NUMBER"], played["prefs"]["START_NUMBER"]);

    std::map<std::string, std::string> before = FolderBytes(dir / "data");
    // NUMHOP_DATA_DIR names a folder the replay must not make or touch either.
    Outcome replay = Replay("first.rec", "--report " + Path("replayed.json"),
                            "NUMHOP_DATA_DIR=" + Path("elsewhere"));
    ASSERT_EQ(replay.code, 0) << replay.out;
    EXPECT_EQ(json::parse(ReadFile(dir / "replayed.json")), played);
    EXPECT_EQ(FolderBytes(dir / "data"), before);
    EXPECT_FALSE(fs::exists(dir / "elsewhere"));
}

TEST_F(RecordReplay, WhatCannotGoWithAReplayIsOneLineAndCodeTwo) {
    WriteText("plain.txt", "wait 2\n");
    WriteText("recorded.rec", "seed 3\nwait 2\n");
    const struct {
        std::string arguments;
        std::string says;
    } cases[] = {
        {"--replay " + Path("recorded.rec") + " --seed 4", "leave out --seed"},
        {"--replay " + Path("recorded.rec") + " --data-dir " + Path("data"),
         "leave out --data-dir"},
        {"--replay " + Path("recorded.rec") + " --script " + Path("plain.txt"),
         "leave out --script"},
        {"--replay " + Path("plain.txt"), "not a recording (it has no seed line)"},
        {"--script " + Path("recorded.rec"), "this is a recording"},
        {"--replay " + Path("missing.rec"), "missing.rec: cannot read"},
    };
    for (const auto& c : cases) {
        Outcome run = RunNumhop("--headless " + c.arguments);
        EXPECT_EQ(run.code, 2) << c.arguments << "\n" << run.out;
        EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << "one line: " << run.out;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
    }
    EXPECT_FALSE(fs::exists(dir / "data"));
}

// A damaged save starts the game with a notice over the board; the replay shows it too, and
// the tap that closed it replays as the click on it.
TEST_F(RecordReplay, TheNoticeTheGameStartedWithComesBackInTheReplay) {
    fs::create_directories(dir / "data");
    WriteText("data/prefs.sqlite", "not a database");
    json played = PlayRecorded("notice.rec", "played.json");
    ASSERT_EQ(played["notices"].size(), 1u) << played.dump();
    std::string recording = ReadFile(dir / "notice.rec");
    EXPECT_NE(recording.find("\nnotice Your save could not be read.\\n"), std::string::npos)
        << recording;
    EXPECT_NE(recording.find("\nclick PanelNotice\n"), std::string::npos) << recording;

    Outcome replay = Replay("notice.rec", "--report " + Path("replayed.json"));
    ASSERT_EQ(replay.code, 0) << replay.out;
    json replayed = json::parse(ReadFile(dir / "replayed.json"));
    // Only the recorded run opened the damaged file, and logged so.
    played.erase("log");
    replayed.erase("log");
    EXPECT_EQ(replayed, played);
}

// Less motion changes what the level shows; a replay shows it as the recorded run did.
TEST_F(RecordReplay, AReplayShowsTheMotionOfTheRecordedRun) {
    WriteText("play.txt", PLAY);
    Outcome run = RunNumhop("--headless --reduced-motion --seed 11 --data-dir " + Path("data") +
                            " --script " + Path("play.txt") + " --record " + Path("calm.rec") +
                            " --report " + Path("played.json"));
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_NE(ReadFile(dir / "calm.rec").find("\nreduced-motion\n"), std::string::npos);
    Outcome replay = Replay("calm.rec", "--report " + Path("replayed.json"));
    ASSERT_EQ(replay.code, 0) << replay.out;
    json played = json::parse(ReadFile(dir / "played.json"));
    json replayed = json::parse(ReadFile(dir / "replayed.json"));
    EXPECT_EQ(replayed["game"]["reducedMotion"], true);
    played.erase("log");  // which of the switches asked for it
    replayed.erase("log");
    EXPECT_EQ(replayed, played);
}

// A headless run takes the screen a `screen` step gives: the board is placed for it and a
// press lands on it; an `also` step shares the frame of the step before.
TEST_F(RecordReplay, ScreenPressAndAlsoStepsPlayAsARecordingWritesThem) {
    json normal = RunSeeded("wait 130\n");
    json cell = normal["board"][1];
    ASSERT_EQ(cell["X"], 1);
    ASSERT_EQ(cell["Y"], 0);
    const double x = cell["screen"][0].get<double>() * 2 + 6,
                 y = cell["screen"][1].get<double>() * 2 - 5;
    fs::remove_all(dir / "data");
    json doubled = RunSeeded("screen 1080 1920\nwait 130\npress " + std::to_string(x) + " " +
                             std::to_string(y) + "\nalso key g\nwait 60\n");
    EXPECT_EQ(doubled["frames"], 191) << "the key went into the press's frame";
    EXPECT_EQ(doubled["player"]["NumberOfMoves"], 1);
    EXPECT_EQ(doubled["inventory"]["GOLD"], 500);
    EXPECT_NEAR(doubled["board"][0]["screen"][0].get<double>(),
                normal["board"][0]["screen"][0].get<double>() * 2, 0.01);
}

// A recording that cannot be written is one line; the game plays on and saves as ever.
TEST_F(RecordReplay, ARecordingThatCannotBeWrittenIsOneLineAndPlayGoesOn) {
    Outcome run = RunNumhop("--headless --frames 3 --data-dir " + Path("data") + " --record " +
                            Path("missing/folder/play.rec") + " --report " + Path("r.json"));
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << "one line: " << run.out;
    EXPECT_NE(run.out.find("record: cannot write the recording"), std::string::npos) << run.out;
    EXPECT_EQ(json::parse(ReadFile(dir / "r.json"))["frames"], 3);
}

}  // namespace
