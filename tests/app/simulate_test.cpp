// numhop simulate as a maintainer runs it: reproducible whatever the jobs, policies that play
// differently, and levels that are the same levels a script plays.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/simulate_summary.h"
#include "tests/app/program_runner.h"

namespace {

using programtest::Outcome;
using programtest::ProgramTest;
using programtest::ReadFile;
using programtest::RunNumhop;

class Simulate : public ProgramTest {
protected:
    /// Runs the simulator into the test's folder `out`; its rows, header left out.
    std::vector<app::LevelRow> Run(const std::string& arguments, const std::string& out) {
        Outcome run = RunNumhop("simulate --quiet --out " + Path(out) + " " + arguments);
        EXPECT_EQ(run.code, 0) << run.out;
        EXPECT_EQ(run.out, "") << "quiet, and nothing goes wrong";
        std::istringstream csv(ReadFile(dir / out / "levels.csv"));
        std::string line;
        std::getline(csv, line);
        EXPECT_EQ(line, app::CsvHeader());
        std::vector<app::LevelRow> rows;
        while (std::getline(csv, line)) {
            std::optional<app::LevelRow> row = app::ParseCsvRow(line);
            EXPECT_TRUE(row.has_value()) << line;
            if (row) rows.push_back(*row);
        }
        return rows;
    }
};

int Median(const std::vector<app::LevelRow>& rows) {
    std::vector<int> scores;
    for (const app::LevelRow& row : rows) scores.push_back(row.score);
    std::sort(scores.begin(), scores.end());
    return scores[scores.size() / 2];
}

TEST_F(Simulate, OneJobAndEightJobsWriteTheSameRows) {
    const std::string run = "--players 8 --levels 2 --seed 11 --policy careful";
    std::vector<app::LevelRow> rows = Run(run + " --jobs 1", "one");
    Run(run + " --jobs 8", "eight");
    EXPECT_EQ(ReadFile(dir / "one" / "levels.csv"), ReadFile(dir / "eight" / "levels.csv"));
    ASSERT_EQ(rows.size(), 16u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].player, static_cast<int>(i / 2));
        EXPECT_EQ(rows[i].level, static_cast<int>(i % 2) + 1);
        EXPECT_GT(rows[i].moves, 0);
        EXPECT_GE(rows[i].negativeCards, 2) << "the set-up deals two";
        EXPECT_GT(rows[i].gameSeconds, 0.0);
    }
    EXPECT_NE(rows[0].seed, rows[2].seed) << "each player its own seed";
    EXPECT_TRUE(std::filesystem::exists(dir / "one" / "summary.md"));
}

// 4 players x 3 levels each: greedy's scores run to thousands, random's to hundreds (with
// this seed greedy's lowest quartile lies above random's highest score).
TEST_F(Simulate, GreedyScoresAboveRandom) {
    const std::string run = "--players 4 --levels 3 --seed 5 --policy ";
    int greedy = Median(Run(run + "greedy", "greedy"));
    int random = Median(Run(run + "random", "random"));
    EXPECT_GT(greedy, 10 * random) << greedy << " against " << random;
}

// The script the simulator played for player 0 plays the same career in `numhop --script`:
// the same last level, coins and upgrades in the report.
TEST_F(Simulate, ItsLevelsAreTheLevelsAScriptPlays) {
    std::vector<app::LevelRow> rows =
        Run("--players 1 --levels 3 --seed 2 --policy careful --record " + Path("s.txt"), "out");
    ASSERT_EQ(rows.size(), 3u);
    const app::LevelRow& last = rows.back();
    Outcome replay =
        RunNumhop("--headless --seed " + std::to_string(last.seed) + " --script " + Path("s.txt") +
                  " --data-dir " + Path("data") + " --report " + Path("r.json"));
    ASSERT_EQ(replay.code, 0) << replay.out;
    nlohmann::json report = nlohmann::json::parse(ReadFile(dir / "r.json"));
    EXPECT_EQ(report["player"]["MaxScore"], last.score);
    EXPECT_EQ(report["player"]["NumberOfMoves"], last.moves);
    EXPECT_EQ(report["player"]["NumberOfNegativeCardsTaken"], last.negativeCards);
    EXPECT_EQ(report["player"]["BaseStartNumber"], last.startNumber);
    EXPECT_EQ(report["inventory"]["GOLD"], last.coinsAfter);
    EXPECT_EQ(report["upgrades"]["StartNumberLevel"], last.startNumberLevel);
    EXPECT_EQ(report["upgrades"]["IncomeLevel"], last.incomeLevel);
    EXPECT_EQ(report["prefs"]["LEVEL"], 4);
    EXPECT_EQ(report["game"]["IsLevelEnd"], true);
}

// A job that cannot start (a process limit) ends the run with one line and exit code 1, and
// the jobs that did start are not left waiting to hand over their rows.
TEST_F(Simulate, AJobThatCannotStartEndsTheRunWithOneLine) {
    std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    Outcome run = RunNumhop(
        "simulate --quiet --players 40 --levels 20 --jobs 4 --out " + Path("out"),
        "ASAN_OPTIONS=" + asan + ":verify_asan_link_order=0 LD_PRELOAD=" + NUMHOP_FAIL_FORK_SHIM +
            " NUMHOP_FORKS_ALLOWED=2");
    EXPECT_EQ(run.code, 1) << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    EXPECT_NE(run.out.find("simulate: cannot start 4 jobs (Resource temporarily unavailable)"),
              std::string::npos)
        << run.out;
}

// What the run would write is checked before any level is played, and told with its reason.
TEST_F(Simulate, OutputsItCannotWriteAreToldBeforeItPlays) {
    std::filesystem::create_directories(dir / "taken" / "levels.csv");
    const struct {
        std::string arguments;
        std::string said;
    } cases[] = {
        {"--out " + Path("taken"), "simulate: cannot write " + Path("taken/levels.csv") + " ("},
        {"--out " + Path("out") + " --record " + Path("missing/s.txt"),
         "simulate: cannot write the script to " + Path("missing/s.txt") +
             " (No such file or directory)"},
    };
    for (const auto& c : cases) {
        Outcome run =
            RunNumhop("simulate --quiet --players 1000000 --levels 1000000 " + c.arguments);
        EXPECT_EQ(run.code, 1) << run.out;
        EXPECT_NE(run.out.find(c.said), std::string::npos) << run.out;
    }
}

TEST_F(Simulate, AFolderItCannotMakeIsOneLineAndExitCodeOne) {
    WriteText("file", "");
    Outcome run = RunNumhop("simulate --quiet --players 1 --levels 1 --out " + Path("file/sub"));
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    EXPECT_NE(run.out.find("simulate: cannot make the folder"), std::string::npos) << run.out;
}

}  // namespace
