// The numhop program as a player or a script runs it: exit codes, messages, the report.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/program_runner.h"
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
    struct Case {
        std::string arguments;
        std::string mentions;
    } cases[] = {
        {"--bogus", "--bogus"},
        {"--headless --frames abc", "--frames"},
        {"--headless --script " + Path("bad.txt"), "line 2"},
        {"--headless --script " + Path("missing.txt"), "missing.txt"},
    };
    for (const Case& c : cases) {
        Outcome run = RunNumhop(c.arguments);
        EXPECT_EQ(run.code, 2) << c.arguments;
        EXPECT_NE(run.out.find(c.mentions), std::string::npos) << run.out;
        EXPECT_FALSE(fs::exists(dir / "r.json"));
    }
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
