// The numhop program as a player or a script runs it: exit codes, messages, the report.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/program_runner.h"
#include "tests/support/process_wait.h"
#include "tests/support/xvfb_server.h"

namespace {

using programtest::Outcome;
using programtest::ProgramTest;
using programtest::ReadFile;
using programtest::RunNumhop;
namespace fs = std::filesystem;

TEST_F(ProgramTest, HeadlessRunWritesTheReport) {
    Outcome run = RunNumhop("--headless --frames 120 --seed 7 --data-dir " + Path("data") +
                            " --report " + Path("r.json"));
    ASSERT_EQ(run.code, 0) << run.out;
    nlohmann::json report = nlohmann::json::parse(ReadFile(dir / "r.json"));
    EXPECT_EQ(report["frames"], 120);
    EXPECT_EQ(report["seed"], 7);
    // The loading screen fills for about two seconds with game time standing still.
    EXPECT_LT(report["time"].get<double>(), 0.05);
    for (const char* key : {"prefs", "log", "events", "objects"})
        EXPECT_TRUE(report.contains(key)) << key;
    EXPECT_EQ(report["events"][0]["kind"], "scene");
    EXPECT_TRUE(fs::exists(dir / "data" / "prefs.sqlite"));
}

TEST_F(ProgramTest, SameSeedAndScriptGiveTheSameReport) {
    WriteText("s.txt", "wait 10 # settle\nkey g\nuntil-idle 30\n");
    std::string arguments = "--headless --seed 3 --script " + Path("s.txt") + " --data-dir ";
    ASSERT_EQ(RunNumhop(arguments + Path("a") + " --report " + Path("a.json")).code, 0);
    ASSERT_EQ(RunNumhop(arguments + Path("b") + " --report " + Path("b.json")).code, 0);
    EXPECT_EQ(ReadFile(dir / "a.json"), ReadFile(dir / "b.json"));
}

TEST_F(ProgramTest, MistakesOnTheCommandLineExitWithTwo) {
    WriteText("bad.txt", "wait 2\njump 1\n");
    ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
    struct Case {
        std::string arguments;
        std::string mentions;
    } cases[] = {
        {"--bogus", "--bogus"},
        {"--headless --frames abc", "--frames"},
        {"--headless --script " + Path("bad.txt"), "line 2"},
        {"--headless --script " + Path("missing.txt"), "missing.txt"},
        {"--headless --script /dev/zero", "/dev/zero: cannot read the script: it is not a regular"},
        {"--headless --script " + Path("pipe"),
         "pipe: cannot read the script: it is not a regular"},
        {"--headless simulate --players 1", "--headless is an option of the game, not of simulate"},
        {"--headless --screenshot " + Path("shot.png"), "--screenshot needs the window"},
        {"--headless --data-dir " + Path("data") + " --record " + Path("data/prefs.sqlite"),
         "names one of the save folder's own files"},
        {"--headless --data-dir " + Path("data") + " --report " + Path("data/numhop.log"),
         "names one of the save folder's own files"},
    };
    for (const Case& c : cases) {
        Outcome run = RunNumhop(c.arguments);
        EXPECT_EQ(run.code, 2) << c.arguments;
        EXPECT_NE(run.out.find(c.mentions), std::string::npos) << run.out;
        EXPECT_FALSE(fs::exists(dir / "r.json"));
        EXPECT_FALSE(fs::exists(dir / "data")) << "nothing is touched: " << c.arguments;
    }
}

// Outside text quoted in an error (a script's line, an argument) reaches the terminal as one
// line of plain text: an escape sequence in it cannot retitle or clear the terminal.
TEST_F(ProgramTest, ErrorsQuoteOutsideTextWithItsControlCharactersWrittenOut) {
    WriteText("title.txt", "wait 1\nwait \x1b]0;owned\x07\n");
    const struct {
        std::string arguments;
        const char* printed;
    } cases[] = {
        {"--headless --script " + Path("title.txt"), "\\e]0;owned\\x07"},
        {"--headless --frames " + programtest::ShellQuoted("1\n2"), "1\\n2"},
    };
    for (const auto& c : cases) {
        Outcome run = RunNumhop(c.arguments);
        EXPECT_EQ(run.code, 2) << run.out;
        EXPECT_NE(run.out.find(c.printed), std::string::npos) << run.out;
        for (char ch : run.out)
            ASSERT_TRUE(ch == '\n' || static_cast<unsigned char>(ch) >= 0x20) << run.out;
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    }
}

// A report that cannot be written says why, in one line, and the run ends with 1.
TEST_F(ProgramTest, AReportThatCannotBeWrittenNamesTheReason) {
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {"/dev/full", "(No space left on device)"},
        {Path("missing/r.json"), "(No such file or directory)"},
    };
    for (const auto& c : cases) {
        Outcome run =
            RunNumhop("--headless --frames 2 --data-dir " + Path("data") + " --report " + c.path);
        EXPECT_EQ(run.code, 1) << run.out;
        EXPECT_NE(run.out.find("cannot write the report " + c.path + " " + c.reason),
                  std::string::npos)
            << run.out;
    }
}

// The language line of a level start is a note: in the log file, on the terminal with
// --verbose only. A plain level prints nothing at all.
TEST_F(ProgramTest, ALevelIsQuietOnTheTerminalAndItsNotesGoToTheLogFile) {
    WriteText("s.txt", "wait 130\ntap 2 1\nuntil-idle 300\n");
    std::string arguments =
        "--headless --seed 7 --script " + Path("s.txt") + " --data-dir " + Path("data");
    Outcome plain = RunNumhop(arguments);
    EXPECT_EQ(plain.code, 0);
    EXPECT_EQ(plain.out, "");
    Outcome verbose = RunNumhop(arguments + " --verbose");
    EXPECT_EQ(verbose.code, 0);
    EXPECT_EQ(verbose.out, "en\n");
    std::string log = ReadFile(dir / "data" / "numhop.log");
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
    EXPECT_TRUE(log.ends_with(" en\n")) << log;
}

// As in the window, where SDL turns the signal into a quit: the frame under way ends the
// run, the settings not yet on disk are saved and the report is written.
TEST_F(ProgramTest, SigtermEndsAHeadlessRunWithItsSaveAndReport) {
    WriteText("s.txt",
              "wait 130\nclick ButtonSetting\nclick ToggleVibration\nwait 40\n"
              "click ButtonCloseSettings\ntap 2 1\nuntil-idle 300\nwait 100000000\n");
    std::string data = Path("data"), script = Path("s.txt"), report = Path("r.json");
    std::vector<const char*> argv = {NUMHOP_BINARY, "--headless",   "--seed",   "7",
                                     "--data-dir",  data.c_str(),   "--script", script.c_str(),
                                     "--report",    report.c_str(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, NUMHOP_BINARY, nullptr, nullptr,
                          const_cast<char* const*>(argv.data()), environ),
              0);
    // The first tap's events show the run is well under way, the switch set.
    for (int i = 0; i < 3000; ++i) {
        if (ReadFile(dir / "data" / "events.jsonl").find("tutorial_step_completed") !=
            std::string::npos)
            break;
        usleep(10000);
    }
    kill(pid, SIGTERM);
    int status = processtest::WaitAtMost(pid);
    ASSERT_NE(status, -1) << "the game did not end";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    nlohmann::json ended = nlohmann::json::parse(ReadFile(dir / "r.json"));
    EXPECT_LT(ended["frames"].get<int64_t>(), 100000000);
    EXPECT_EQ(ended["prefs"]["SETTING_VIBRATION"], 0);
    // What the save holds, read by the next run.
    ASSERT_EQ(
        RunNumhop("--headless --frames 1 --data-dir " + data + " --report " + Path("next.json"))
            .code,
        0);
    nlohmann::json next = nlohmann::json::parse(ReadFile(dir / "next.json"));
    EXPECT_EQ(next["prefs"]["SETTING_VIBRATION"], 0);
}

TEST_F(ProgramTest, HelpAndVersionGoToStdout) {
    Outcome help = RunNumhop("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    Outcome version = RunNumhop("--version");
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out.rfind("numhop ", 0), 0u) << version.out;
}

TEST_F(ProgramTest, WithoutADisplayItSaysSoAndNamesHeadless) {
    Outcome run = RunNumhop("--frames 5 --data-dir " + Path("data"),
                            "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(run.code, 1) << run.out;
    EXPECT_NE(run.out.find("no display"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("--headless"), std::string::npos) << run.out;
    // Nor does a Wayland probe that cannot succeed add a line of its own.
    Outcome bare = RunNumhop("--frames 5 --data-dir " + Path("data"),
                             "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
                             "-u WAYLAND_SOCKET -u XDG_RUNTIME_DIR");
    EXPECT_EQ(bare.code, 1);
    EXPECT_EQ(std::count(bare.out.begin(), bare.out.end(), '\n'), 1) << bare.out;
    EXPECT_EQ(bare.out.rfind("window: no display", 0), 0u) << bare.out;  // the subsystem first
}

TEST_F(ProgramTest, OpensItsWindowUnderXvfb) {
    xvfbtest::XvfbServer xvfb(720, 1280);
    if (xvfb.Display().empty()) GTEST_SKIP() << xvfb.Error();
    // Mesa and the X libraries keep caches until exit; they are not ours to free.
    Outcome run = RunNumhop("--frames 30 --data-dir " + Path("data"),
                            xvfb.ShellPrefix() + "ASAN_OPTIONS=detect_leaks=0");
    EXPECT_EQ(run.code, 0) << run.out;
}

}  // namespace
