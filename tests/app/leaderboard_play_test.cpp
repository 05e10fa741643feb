// The player's own board as the program keeps it: across relaunches, on a save from before
// the board, with a full board of better or equal scores, and in the headless report.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "tests/app/program_runner.h"
#include "tests/support/first_level.h"

namespace {

using nlohmann::json;
using programtest::ProgramTest;
namespace fs = std::filesystem;

// Seed 7's first level scores 86 in 10 moves and pays 50 coins.
constexpr int kScore = 86;

// A save made by hand with the sqlite3 library: `schema` then `rows` as SQL.
void MakeSave(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // Opening creates the file if there is none and otherwise opens the one that is there, so the
    // same helper makes a new save and alters an existing one. The folder must exist already. A
    // failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // One call runs all the statements of the text, separated by semicolons, in order, and stops
    // at the first that fails.
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The values are chosen to show whether the save was read: with LEVEL 5, finishing one level must
// leave 6, and a BEST_SCORE of 1000 must survive a level that scores only 86.
constexpr const char* kPrefsOnly =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT;"
    "INSERT INTO prefs VALUES('LEVEL', 5), ('TUTORIAL_DONE', 1), ('BEST_SCORE', 1000);";

// Picks the log lines that begin with "store:". With a start position of 0, rfind can match only
// at the very beginning of a line. The result is empty when the store logged nothing.
std::string StoreLines(const json& report) {
    std::string lines;
    for (const json& line : report["log"])
        if (line.get<std::string>().rfind("store:", 0) == 0)
            lines += line.get<std::string>() + "\n";
    return lines;
}

TEST_F(ProgramTest, TheBoardOutlivesRelaunchesWithTheOlderOfEqualScoresFirst) {
    json first = RunSeeded(leveltest::FirstLevelScript());
    ASSERT_EQ(first["leaderboard"].size(), 1u) << first["leaderboard"];
    EXPECT_EQ(first["leaderboard"][0]["score"], kScore);
    EXPECT_EQ(first["leaderboard"][0]["level"], 1);
    EXPECT_EQ(first["leaderboard"][0]["latest"], true);
    EXPECT_EQ(first["leaderboard"][0]["day"].get<std::string>().size(), 10u);

    // The same level again, one level on: a tie, which the older level wins.
    json second = RunSeeded(leveltest::FirstLevelScript() + "click StatisticsButton\nwait 2\n");
    // The data folder is not cleared between the two runs, so the second starts from the save of
    // the first and its board holds both entries.
    ASSERT_EQ(second["leaderboard"].size(), 2u) << second["leaderboard"];
    EXPECT_EQ(second["leaderboard"][0]["level"], 1);
    EXPECT_EQ(second["leaderboard"][0]["latest"], false);
    EXPECT_EQ(second["leaderboard"][1]["level"], 2);
    EXPECT_EQ(second["leaderboard"][1]["score"], kScore);
    EXPECT_EQ(second["leaderboard"][1]["latest"], true);
    // Two levels of 10 moves and 50 coins give 20 moves and 100 coins, and the average of 86 and
    // 86 is 86 again. The play time varies with neither, so it is only checked to be above zero.
    const json& stats = second["statistics"];
    EXPECT_EQ(stats["levelsPlayed"], 2);
    EXPECT_EQ(stats["bestScore"], kScore);
    EXPECT_EQ(stats["recentAverage"], kScore);
    EXPECT_EQ(stats["moves"], 20);
    EXPECT_EQ(stats["coins"], 100);
    EXPECT_GT(stats["seconds"], 0);
    EXPECT_NE(programtest::FindObject(second, "StatisticsPanel"), nullptr);
    // Each finished level moves LEVEL on by one: 1 to 2 in the first run, 2 to 3 in the second.
    EXPECT_EQ(second["prefs"]["LEVEL"], 3);
}

TEST_F(ProgramTest, ASaveFromBeforeTheBoardIsUpgradedInPlace) {
    fs::create_directories(dir / "data");
    fs::permissions(dir / "data", fs::perms::owner_all);  // as the game makes it
    MakeSave(Path("data/prefs.sqlite"), kPrefsOnly);
    json report = RunSeeded(leveltest::FirstLevelScript());
    EXPECT_EQ(StoreLines(report), "") << "no notice: nothing was wrong with the save";
    EXPECT_TRUE(report["notices"].empty()) << report["notices"];
    EXPECT_EQ(report["prefs"]["LEVEL"], 6);
    EXPECT_EQ(report["prefs"]["BEST_SCORE"], 1000);
    ASSERT_EQ(report["leaderboard"].size(), 1u);
    EXPECT_EQ(report["leaderboard"][0]["level"], 5);
    for (const auto& entry : fs::directory_iterator(dir / "data"))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos);
}

// Ten levels kept with the level's own score: the new one ties with all of them, ranks
// eleventh and drops out, while the statistics count it.
TEST_F(ProgramTest, AnEleventhScoreThatTiesTheTenDropsOutOfTheBoard) {
    fs::create_directories(dir / "data");
    // The scores table is added to the same prefs, so the level about to be played is level 5,
    // which is also one of the ten rows.
    std::string sql = std::string(kPrefsOnly) +
                      "CREATE TABLE scores(id INTEGER PRIMARY KEY, level INTEGER NOT NULL, "
                      "score INTEGER NOT NULL, played_at INTEGER NOT NULL, moves INTEGER NOT NULL, "
                      "coins INTEGER NOT NULL, seconds INTEGER NOT NULL) STRICT;";
    for (int level = 1; level <= 10; ++level)
        sql += "INSERT INTO scores(level, score, played_at, moves, coins, seconds) VALUES(" +
               std::to_string(level) + ", " + std::to_string(kScore) + ", 1798000000, 5, 50, 60);";
    MakeSave(Path("data/prefs.sqlite"), sql);

    json report = RunSeeded(leveltest::FirstLevelScript());
    const json& board = report["leaderboard"];
    ASSERT_EQ(board.size(), 10u) << board;
    for (int rank = 1; rank <= 10; ++rank) {
        EXPECT_EQ(board[rank - 1]["level"], rank);
        // The level number alone could not tell the old row of level 5 from the new score, which
        // is for level 5 too. That no row is the latest shows that the new one is not on the
        // board.
        EXPECT_EQ(board[rank - 1]["latest"], false);
    }
    // The statistics are counted over more than the ten rows of the board: 10 kept levels and the
    // new one make 11, and 10 times 5 moves plus 10 make 60.
    EXPECT_EQ(report["statistics"]["levelsPlayed"], 11);
    EXPECT_EQ(report["statistics"]["moves"], 60);
}

// A scores table made unusable is a damaged save: kept aside, never lost, and the backup
// put back with the board it held, with a notice.
TEST_F(ProgramTest, ADamagedScoresTableIsKeptAsideAndTheBackupBringsTheBoardBack) {
    // This run leaves a good save with LEVEL 2 and one score, the state the backup must bring back
    // below.
    RunSeeded(leveltest::FirstLevelScript());
    // The file stays a valid database; only the table has the wrong columns. The row 'ann' is a
    // marker by which the damaged file is recognised at the end.
    MakeSave(
        Path("data/prefs.sqlite"),
        "DROP TABLE scores; CREATE TABLE scores(player TEXT); INSERT INTO scores VALUES('ann');");

    // No level is played here, so the LEVEL and the score checked below can only come from the
    // backup.
    json report = RunSeeded("wait 130\n");
    ASSERT_EQ(report["notices"].size(), 1u) << StoreLines(report);
    const std::string notice = report["notices"][0];
    EXPECT_NE(notice.find("backup was put back"), std::string::npos) << notice;
    EXPECT_NE(StoreLines(report).find("scores table is not usable"), std::string::npos)
        << StoreLines(report);
    EXPECT_EQ(report["prefs"]["LEVEL"], 2);
    ASSERT_EQ(report["leaderboard"].size(), 1u);
    EXPECT_EQ(report["leaderboard"][0]["score"], kScore);

    int kept = 0;
    for (const auto& entry : fs::directory_iterator(dir / "data")) {
        std::string name = entry.path().filename().string();
        // The prefix "prefs.sqlite.corrupt-" is 21 characters long, so the second search starts
        // just after it. A further hyphen there marks a side file, such as SQLite's "-wal" or
        // "-shm", which is not a database to open.
        if (name.find("prefs.sqlite.corrupt-") != 0 || name.find('-', 21) != std::string::npos)
            continue;
        sqlite3* db = nullptr;
        // Opened read-only, so that looking into the kept file can't change it.
        ASSERT_EQ(sqlite3_open_v2(entry.path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        sqlite3_stmt* select = nullptr;
        // Preparing fails when the table has no player column, so a file of another shape adds
        // nothing to the count. The statement is then still null, which sqlite3_finalize accepts.
        if (sqlite3_prepare_v2(db, "SELECT player FROM scores", -1, &select, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(select) == SQLITE_ROW) {
            // The text belongs to the statement and is gone once that is finalized, so it is
            // copied and compared before.
            kept +=
                std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 0))) == "ann";
        }
        sqlite3_finalize(select);
        sqlite3_close(db);
    }
    EXPECT_EQ(kept, 1) << "the damaged file is kept as it was";
}

TEST_F(ProgramTest, TheSettingsOpenTheStatisticsToo) {
    // Plays one level first, so that the statistics opened in the second run have a level to
    // count.
    RunSeeded(leveltest::FirstLevelScript());
    json report =
        RunSeeded("wait 130\nclick ButtonSetting\nwait 2\nclick ButtonStatistics\nwait 2\n");
    const json* panel = programtest::FindObject(report, "StatisticsPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ((*panel)["shown"], true);
    bool shown = false;
    // The order of the tests matters: "levels" is looked up only on the events that show the
    // statistics, as a const json object must not be indexed by a key it lacks.
    for (const json& e : report["events"])
        shown |= e["kind"] == "statistics" && e["name"] == "show" && e["levels"] == 1;
    EXPECT_TRUE(shown) << "the statistics count the level played before";
}

}  // namespace
