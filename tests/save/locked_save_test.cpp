// A save that another program keeps locked while the game plays: the game plays on at
// full pace, says so once, and says at the end what could not be saved.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "tests/app/program_runner.h"
#include "tests/support/first_level.h"

namespace {

using programtest::ProgramTest;
using programtest::RunNumhop;

int CountLines(const std::string& text, const std::string& start) {
    int count = 0;
    for (size_t at = text.find(start); at != std::string::npos; at = text.find(start, at + 1))
        if (at == 0 || text[at - 1] == '\n') ++count;
    return count;
}

TEST_F(ProgramTest, ASaveLockedWhilePlayingIsReportedOnceAndAgainAtTheEnd) {
    ASSERT_EQ(RunNumhop("--headless --frames 5 --data-dir " + Path("data")).code, 0);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(Path("data/prefs.sqlite").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    // The level asks for many saves: best scores, the level's count, its coins.
    WriteText("level.txt", leveltest::FirstLevelScript());
    auto run = RunNumhop("--headless --seed 7 --data-dir " + Path("data") + " --script " +
                         Path("level.txt"));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_EQ(CountLines(run.out, "store: could not save "), 1) << run.out;
    EXPECT_NE(run.out.find("(database is locked); they are kept and tried again every second"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(CountLines(run.out, "store: the game closes with changes the save could not take"), 1)
        << run.out;
}

}  // namespace
