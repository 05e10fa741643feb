/*
 * Writes lines through a file with a size cap and reads the result back from disk. The fixture
 * gives the tests an empty folder, and a table pairs what the file held before with what it and
 * its previous generation hold afterwards. A last test covers a path that cannot be opened.
 */
#include "engine/line_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class LineFileTest : public ::testing::Test {
protected:
    // The process id in the name keeps test processes that run side by side out of each other's
    // folder.
    LineFileTest()
        : dir(fs::temp_directory_path() / ("numhop-line-file-" + std::to_string(getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~LineFileTest() override { fs::remove_all(dir); }

    fs::path dir;
};

TEST_F(LineFileTest, WholeLinesAFreshLineAfterAHalfOneAndOnePreviousGeneration) {
    const struct {
        const char* name;
        std::string before;  ///< what the file held already ("" : no file)
        // In bytes, line ends included: with a cap of 6, "aa" and "bb" take 3 each and just fit,
        // while "cc" would make 9 and so starts a new file.
        int64_t cap;
        std::vector<std::string> lines;
        std::string after;
        std::string previous;  ///< NAME.1, "" when there is none
    } cases[] = {
        {"a new file", "", 100, {"a", "b"}, "a\nb\n", ""},
        {"whole lines go on", "old\n", 100, {"a"}, "old\na\n", ""},
        {"a half-written line is ended first",
         "{\"name\":\"level_compl",
         100,
         {"{\"name\":\"gameplay_started\"}"},
         "{\"name\":\"level_compl\n{\"name\":\"gameplay_started\"}\n",
         ""},
        {"past the cap the file starts afresh", "", 6, {"aa", "bb", "cc"}, "cc\n", "aa\nbb\n"},
        {"only one generation is kept", "", 3, {"aa", "bb", "cc"}, "cc\n", "bb\n"},
        {"a half line goes with its generation", "abc", 5, {"defg"}, "defg\n", "abc"},
        {"a line longer than the cap still goes in", "", 2, {"long line"}, "long line\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path path = dir / "events.jsonl";
        fs::remove(path);
        // A generation left by the case before would be taken for this one's.
        fs::remove(dir / "events.jsonl.1");
        if (!c.before.empty()) std::ofstream(path, std::ios::binary) << c.before;
        {
            // The inner block ends the LineFile's life before the files are read back.
            engine::LineFile file;
            ASSERT_TRUE(file.Open(path.string(), c.cap));
            for (const std::string& line : c.lines) EXPECT_TRUE(file.Append(line));
        }
        EXPECT_EQ(ReadAll(path), c.after);
        fs::path previous = dir / "events.jsonl.1";
        EXPECT_EQ(fs::exists(previous) ? ReadAll(previous) : "", c.previous);
    }
}

// After a failed open, Append reports false and the object stays closed.
TEST_F(LineFileTest, AFolderThatIsMissingCannotBeOpened) {
    engine::LineFile file;
    EXPECT_FALSE(file.Open((dir / "missing" / "numhop.log").string(), 100));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Append("lost"));
}

}  // namespace
