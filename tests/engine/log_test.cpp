/*
 * Checks the log's two outputs, the lines kept in memory and the file. Free functions share the
 * log's state across tests, so the fixture resets it around each one and gives it a directory of
 * its own. The tests log some lines, then compare LogLines() or the file's contents with what went
 * in.
 */
#include "engine/log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/file_lines.h"

namespace {

namespace fs = std::filesystem;

using testsupport::FileLines;

class LogTest : public ::testing::Test {
protected:
    // The process id keeps simultaneous runs apart. Leftovers under a reused id go first, since
    // one test checks that a file is absent.
    LogTest() : dir(fs::temp_directory_path() / ("numhop-log-" + std::to_string(getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::SetLogEcho(false);
        engine::ClearLog();
    }
    ~LogTest() override {
        engine::SetLogFile("");
        engine::SetLogKeptLines(0);
        engine::ClearLog();
        engine::SetLogEcho(true);
        fs::remove_all(dir);
    }

    fs::path dir;
};

TEST_F(LogTest, TheFileGetsEveryLineWithItsTimeAndEachEndsItsOwnLine) {
    engine::Log("store: before the file");
    // The line logged before this call is expected in the file too, so setting a file must also
    // write out what was already kept.
    ASSERT_TRUE(engine::SetLogFile((dir / "numhop.log").string()));
    engine::LogInfo("en");
    engine::Log("sound: two\nlines\n");
    std::vector<std::string> lines = FileLines(dir / "numhop.log");
    ASSERT_EQ(lines.size(), 3u);
    const char* expected[] = {"store: before the file", "en", "sound: two\\nlines"};
    for (size_t i = 0; i < lines.size(); ++i) {
        // "2026-12-24 14:57:59 " in front.
        ASSERT_GT(lines[i].size(), 20u);
        EXPECT_EQ(lines[i][4], '-');
        EXPECT_EQ(lines[i][13], ':');
        EXPECT_EQ(lines[i].substr(20), expected[i]);
    }
    EXPECT_EQ(engine::LogLines(),
              (std::vector<std::string>{"store: before the file", "en", "sound: two\\nlines"}));
}

TEST_F(LogTest, TheFileKeepsOnePreviousGenerationPastItsCap) {
    ASSERT_TRUE(engine::SetLogFile((dir / "numhop.log").string()));
    const std::string line(99, 'x');
    // A line is 99 characters and its end, and the time in front adds 20: 120 bytes for each 100
    // counted. That makes about 3.6 caps, enough to turn the file over more than twice.
    int64_t count = 3 * engine::LOG_FILE_CAP_BYTES / 100;
    for (int64_t i = 0; i < count; ++i) engine::LogInfo(line);
    for (const char* name : {"numhop.log", "numhop.log.1"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(fs::exists(dir / name));
        EXPECT_LE(static_cast<int64_t>(fs::file_size(dir / name)), engine::LOG_FILE_CAP_BYTES);
        EXPECT_GT(FileLines(dir / name).size(), 1000u);
    }
    EXPECT_FALSE(fs::exists(dir / "numhop.log.2"));
}

TEST_F(LogTest, AWindowOfTheLastLinesIsKeptWhenAsked) {
    engine::SetLogKeptLines(10);
    for (int i = 1; i <= 45; ++i) engine::Log("line " + std::to_string(i));
    const std::vector<std::string>& lines = engine::LogLines();
    EXPECT_GE(lines.size(), 10u);
    EXPECT_LE(lines.size(), 20u);
    EXPECT_EQ(lines.back(), "line 45");
    EXPECT_EQ(lines.front(), "line " + std::to_string(46 - lines.size()));
}

TEST_F(LogTest, AFileThatCannotOpenIsOneWarningAndTheLogGoesOn) {
    EXPECT_FALSE(engine::SetLogFile((dir / "missing" / "numhop.log").string()));
    engine::Log("store: still kept");
    ASSERT_EQ(engine::LogLines().size(), 2u);
    EXPECT_TRUE(engine::LogLines()[0].starts_with("log: cannot open ")) << engine::LogLines()[0];
    EXPECT_EQ(engine::LogLines()[1], "store: still kept");
}

}  // namespace
