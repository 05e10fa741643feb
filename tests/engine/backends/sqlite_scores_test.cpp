// The finished levels in the save's scores table: written with the keys of their save, read
// back in the order played, and gained in place by a save from before the table.
#include "engine/backends/sqlite_scores.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "tests/engine/backends/save_files.h"

namespace {

using namespace savetest;
using engine::LevelRecord;

// Finished levels go in through AddLevel and come out two ways: through the store's own Levels,
// and through a separate read-only connection that sees only what is in the file. That difference
// shows when a level is still pending and when it has been written. Save carries pending levels
// and changed keys together, and the tests follow it through a plain round trip, a file that has
// no scores table yet, and a save refused because another connection holds the write lock.
std::vector<int> ScoresInFile(const std::string& file) {
    std::vector<int> scores;
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    // A missing table makes the prepare fail, so it gives the same empty list as a table with no
    // rows.
    if (sqlite3_prepare_v2(db, "SELECT score FROM scores ORDER BY id", -1, &select, nullptr) ==
        SQLITE_OK) {
        while (sqlite3_step(select) == SQLITE_ROW) scores.push_back(sqlite3_column_int(select, 0));
    }
    // The statement goes first because sqlite3_close refuses to close a connection that still has
    // one; finalizing null does nothing.
    sqlite3_finalize(select);
    sqlite3_close(db);
    return scores;
}

// Levels 1 and 3 share the score 86, so dropping equal scores or sorting by score would change the
// result.
const std::vector<LevelRecord> kLevels = {
    {.level = 1, .score = 86, .playedAt = 1798000000, .moves = 10, .coins = 50, .seconds = 61},
    {.level = 2, .score = 40, .playedAt = 1798000100, .moves = 7, .coins = 50, .seconds = 30},
    {.level = 3, .score = 86, .playedAt = 1798000200, .moves = 12, .coins = 75, .seconds = 75},
};

TEST_F(StoreTest, LevelsReachTheFileWithTheirSaveAndComeBackInTheOrderPlayed) {
    {
        Store store = Open();
        for (const LevelRecord& level : kLevels) store.AddLevel(level);
        store.SetInt("LEVEL", 4);
        EXPECT_TRUE(ScoresInFile(File()).empty()) << "nothing is written before the save";
        store.Save();
        EXPECT_FALSE(store.HasUnsavedChanges());
        EXPECT_EQ(ScoresInFile(File()), (std::vector<int>{86, 40, 86}));
    }
    Store again = Open();
    EXPECT_EQ(again.Levels(), kLevels);
    // The fallback 1 differs from the saved 4, so a lost key cannot pass.
    EXPECT_EQ(again.GetInt("LEVEL", 1), 4);
    EXPECT_TRUE(engine::LogLines().empty()) << LogText();
}

TEST_F(StoreTest, ASaveFromBeforeTheBoardGainsItsScoresTableInPlace) {
    // This file has a prefs table and nothing else.
    MakeDatabase(File(), kCreateTable, {{"LEVEL", 7}, {"BEST_SCORE", 300}});
    {
        Store store = Open();
        EXPECT_TRUE(store.Levels().empty());
        EXPECT_EQ(store.Values(), (Values{{"BEST_SCORE", 300}, {"LEVEL", 7}}));
        store.AddLevel(kLevels[0]);
        store.SetInt("LEVEL", 8);
        store.Save();
    }
    EXPECT_TRUE(engine::LogLines().empty()) << "no notice, nothing kept aside: " << LogText();
    // A file with this mark in its name would mean the old save had been set aside instead of
    // extended.
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos);
    // BEST_SCORE was never set in this run and must still be there beside the changed LEVEL.
    EXPECT_EQ(RowsInFile(File()),
              (std::map<std::string, int64_t>{{"BEST_SCORE", 300}, {"LEVEL", 8}}));
    EXPECT_EQ(SchemaInFile(File()),
              "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT");
    EXPECT_EQ(Open().Levels(), std::vector<LevelRecord>{kLevels[0]});
}

// A level and the keys saved with it reach the file together or not at all.
TEST_F(StoreTest, ALevelWhoseSaveFailsWaitsWithItsKeysForTheNextSave) {
    Store store = Open();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once without changing a row, so the store's save
    // finds the database locked.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.AddLevel(kLevels[0]);
    store.SetInt("LEVEL", 2);
    store.Save();
    EXPECT_TRUE(store.HasUnsavedChanges());
    // The count takes in both kinds of change: one level and one key make 2.
    EXPECT_NE(LogText().find("store: could not save 2 changed values"), std::string::npos)
        << LogText();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(RowsInFile(File()).empty());
    EXPECT_TRUE(ScoresInFile(File()).empty());

    // Nothing is added again: the level and key held back by the failed save are what this one
    // writes.
    store.Save();
    EXPECT_EQ(RowsInFile(File()), (std::map<std::string, int64_t>{{"LEVEL", 2}}));
    EXPECT_EQ(ScoresInFile(File()), std::vector<int>{86});
}

}  // namespace
