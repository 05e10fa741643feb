// The save file: what reaches it and when, values at the edges, a locked file, damaged files kept
// aside.
#include "engine/backends/sqlite_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/backends/save_files.h"

namespace {

using namespace savetest;

// Puts the store through real database files: changes held until Save, a write lock held
// elsewhere, values beyond 32 bits, awkward keys, and damaged files moved aside. SleepCounter
// stands in as SQLite's default VFS while it lives and counts the sleeps asked for instead of
// sleeping, so waiting on a lock is measured without taking time. It must exist before the store
// opens, because a connection keeps the VFS it was opened with. Results are read from the file
// apart from the store, and messages from the shared engine log.
class SleepCounter {
public:
    // Starts as a copy of the default VFS, so file access stays the platform's and only the name
    // and the sleep differ.
    SleepCounter() : vfs(*sqlite3_vfs_find(nullptr)) {
        vfs.zName = "numhop-sleep-counter";
        // The callback is a plain C function pointer, so the lambda can capture nothing and the
        // total has to be static. Returning the time asked for tells SQLite that the whole wait
        // took place.
        vfs.xSleep = [](sqlite3_vfs*, int microseconds) {
            asked += microseconds;
            return microseconds;
        };
        asked = 0;
        // The 1 makes this the default VFS, which is how a store that names no VFS comes to use
        // it.
        sqlite3_vfs_register(&vfs, 1);
    }
    // SQLite keeps the address of the member, so it must be unregistered before the object goes.
    // Connections using it must be closed by then.
    ~SleepCounter() { sqlite3_vfs_unregister(&vfs); }
    SleepCounter(const SleepCounter&) = delete;

    // Reads and resets in one step, so each call covers the time since the last one; 10500
    // microseconds give 10.
    static int TakeMilliseconds() { return std::exchange(asked, 0) / 1000; }

private:
    sqlite3_vfs vfs;
    static inline int asked = 0;
};

TEST_F(StoreTest, ASaveLockedByAnotherProgramCostsMillisecondsAndIsTriedOnceASecond) {
    // Declared before the store and so destroyed after it, which keeps the VFS alive until the
    // store has closed.
    SleepCounter sleeps;
    Store store = Open();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    // One turn of a game loop. The value follows the clock, 100 at 10.0 and 110 at 11.0, so each
    // frame has a new change to save.
    auto frame = [&store](double seconds) {
        store.BeginFrame();
        store.SetInt("coins", static_cast<int>(seconds * 10));
        store.Save();
        store.EndFrame(seconds);
    };
    frame(10.0);
    EXPECT_LE(SleepCounter::TakeMilliseconds(), 10);
    EXPECT_TRUE(store.HasUnsavedChanges());
    ASSERT_EQ(engine::LogLines().size(), 1u);
    EXPECT_NE(engine::LogLines()[0].find("store: could not save 1 changed values (database is "
                                         "locked); they are kept and tried again every second"),
              std::string::npos);

    // Until a second has passed no frame waits on the lock again, nor logs again.
    for (double t = 10.1; t < 10.95; t += 0.1) frame(t);
    // Nine frames, 10.1 to 10.9, ran under the lock without asking for any sleep.
    EXPECT_EQ(SleepCounter::TakeMilliseconds(), 0);
    // The lock is released before the second is over. The frame at 10.95 could therefore write,
    // and the empty file shows that the store waits for the clock, not for the lock.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    frame(10.95);
    EXPECT_TRUE(RowsInFile(File()).empty());
    EXPECT_EQ(engine::LogLines().size(), 1u);

    // One full second after the failure at 10.0 the retry is due, and it writes the newest value,
    // 110, not those of the frames between.
    frame(11.0);
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(RowsInFile(File()), (std::map<std::string, int64_t>{{"coins", 110}}));
    ASSERT_EQ(engine::LogLines().size(), 2u);
    EXPECT_EQ(engine::LogLines()[1], "store: saving works again; every change so far is saved");
}

TEST_F(StoreTest, ChangesReachTheFileOnlyOnSaveAndSurviveReopening) {
    {
        Store store = Open();
        store.SetInt("stars", 12);
        store.SetInt("gone", 1);
        EXPECT_TRUE(RowsInFile(File()).empty());

        store.Save();
        EXPECT_EQ(RowsInFile(File()), (std::map<std::string, int64_t>{{"gone", 1}, {"stars", 12}}));

        store.DeleteKey("gone");
        store.SetInt("stars", 13);
        // A deletion is held back like any other change: the file still has both rows as they
        // were.
        EXPECT_EQ(RowsInFile(File()), (std::map<std::string, int64_t>{{"gone", 1}, {"stars", 12}}));
        store.Save();
    }
    EXPECT_EQ(Open().Values(), (Values{{"stars", 13}}));
    EXPECT_EQ(SchemaInFile(File()),
              "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT");
    EXPECT_EQ(LogText(), "");
}

TEST_F(StoreTest, HandMadeFileIsReadWithValuesClampedToInt32) {
    // Held in 64 bits so that one above the maximum and one below the minimum can be formed
    // without overflow.
    constexpr int64_t kMin32 = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax32 = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* key;
        int64_t inFile;
        int32_t read;
    };
    // 2147483648 reads as 2147483647, while the two edges read unchanged. Four of the seven rows
    // are therefore clamped, the number the log line gives.
    const Case cases[] = {
        {"plain", -42, -42},
        {"edge-high", kMax32, static_cast<int32_t>(kMax32)},
        {"edge-low", kMin32, static_cast<int32_t>(kMin32)},
        {"just-above", kMax32 + 1, static_cast<int32_t>(kMax32)},
        {"just-below", kMin32 - 1, static_cast<int32_t>(kMin32)},
        {"huge", std::numeric_limits<int64_t>::max(), static_cast<int32_t>(kMax32)},
        {"tiny", std::numeric_limits<int64_t>::min(), static_cast<int32_t>(kMin32)},
    };
    std::vector<std::pair<std::string, int64_t>> rows;
    for (const Case& c : cases) rows.emplace_back(c.key, c.inFile);
    MakeDatabase(File(), kCreateTable, rows);

    Store store = Open();
    for (const Case& c : cases) EXPECT_EQ(store.GetInt(c.key, 0), c.read) << c.key;
    // Clamping on read is not a change, so it does not by itself cause a write.
    EXPECT_FALSE(store.HasUnsavedChanges());
    // One line names every key read otherwise than it is in the file.
    ASSERT_EQ(engine::LogLines().size(), 1u) << LogText();
    EXPECT_NE(engine::LogLines()[0].find("store: 4 saved values lie outside -2147483648 .. "
                                         "2147483647"),
              std::string::npos);
    // The names come sorted, not in the order the rows were made.
    EXPECT_NE(engine::LogLines()[0].find("(huge, just-above, just-below, tiny)"),
              std::string::npos);

    store.SetInt("plain", 1);
    store.Save();
    EXPECT_EQ(RowsInFile(File()).at("plain"), 1);
    // Saving one key leaves the other rows alone, so the full 64-bit value survives in the file.
    EXPECT_EQ(RowsInFile(File()).at("huge"), std::numeric_limits<int64_t>::max());
}

TEST_F(StoreTest, KeysFullOfQuotesAndSqlRoundTrip) {
    // Pasted into SQL text, the quotes here would end the string early and the first key could
    // drop the table.
    const std::vector<std::string> keys = {
        "a'); DROP TABLE prefs;--", "it's \"quoted\"", "", "ключ ✓", "50%_off", "line\nbreak",
    };
    Values expected;
    {
        Store store = Open();
        for (size_t i = 0; i < keys.size(); ++i) {
            // Each key gets its own index as value, so two keys mixed up or merged would show.
            store.SetInt(keys[i], static_cast<int32_t>(i));
            expected[keys[i]] = static_cast<int32_t>(i);
        }
        store.Save();
    }
    EXPECT_EQ(Open().Values(), expected);
}

// The main file lacks SQLite's header, and the side files carry the names SQLite uses for its
// write-ahead log and shared memory. Their short known contents let the test recognise them after
// the move.
void MakeGarbageWithSideFiles(const std::string& file) {
    WriteBytes(file, std::string(4096, 'Z'));
    WriteBytes(file + "-wal", "wal bytes");
    WriteBytes(file + "-shm", "shm bytes");
}

// Spoils the middle of a valid database. With 4096-byte pages, the 8192 bytes from offset 20480
// are pages 6 and 7; page 1, with the header and schema, stays whole, so the file still opens and
// the damage is left for the integrity check to find.
void MakeSaveWithDamagedPages(const std::string& file) {
    std::vector<std::pair<std::string, int64_t>> rows;
    for (int i = 0; i < 2000; ++i) rows.emplace_back("key" + std::to_string(i), i);
    MakeDatabase(file, kCreateTable, rows);
    // Opened for reading as well, because output mode alone would empty the file.
    std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
    bytes.seekp(5 * 4096);
    bytes << std::string(2 * 4096, 'Z');
}

TEST_F(StoreTest, DamagedFileIsKeptAsideAndAFreshSaveStarts) {
    struct Case {
        const char* name;
        void (*make)(const std::string& file);
        const char* reason;
    };
    const Case cases[] = {
        {"garbage", MakeGarbageWithSideFiles, "(file is not a database)"},
        {"damaged-pages", MakeSaveWithDamagedPages, "integrity check"},
        {"wrong-columns",
         [](const std::string& f) { MakeDatabase(f, "CREATE TABLE prefs(name TEXT, amount INT)"); },
         "prefs table is not usable"},
        {"no-unique-key",
         [](const std::string& f) { MakeDatabase(f, "CREATE TABLE prefs(key TEXT, value INT)"); },
         "prefs table is not usable"},
        {"someone-elses",
         [](const std::string& f) { MakeDatabase(f, "CREATE TABLE scores(player TEXT)"); },
         "no prefs table"},
        {"wrong-scores-columns",
         [](const std::string& f) {
             // A good prefs table is not enough: a scores table of the wrong shape sends the whole
             // file aside.
             MakeDatabase(f, std::string(kCreateTable) + "; CREATE TABLE scores(player TEXT)");
         },
         "scores table is not usable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = CaseFolder(c.name);
        const std::string file = (dir / "prefs.sqlite").string();
        c.make(file);
        // Read before the store opens, since opening moves the file and puts a fresh one in its
        // place.
        const std::string original = ReadBytes(file);
        const bool hadWal = fs::exists(file + "-wal");

        {
            // The inner scope closes the store before its files are looked at.
            Store store(engine::OpenSqliteStore(dir.string()));
            EXPECT_TRUE(store.Values().empty());
            store.SetInt("level", 4);
            store.Save();
        }

        ASSERT_EQ(engine::LogLines().size(), 1u) << LogText();
        const std::string& line = engine::LogLines()[0];
        EXPECT_EQ(line.rfind("store: " + file + " is not a readable save ", 0), 0u) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        const std::string kept = KeptPathFromLog();
        EXPECT_EQ(kept.rfind(file + ".corrupt-", 0), 0u) << line;
        EXPECT_EQ(ReadBytes(kept), original);
        if (hadWal) {
            EXPECT_EQ(ReadBytes(kept + "-wal"), "wal bytes");
            EXPECT_TRUE(fs::exists(kept + "-shm"));
        }
        // A second opening finds the level, so the fresh save stands at the original path and is
        // itself readable.
        EXPECT_EQ(Store(engine::OpenSqliteStore(dir.string())).Values(), (Values{{"level", 4}}));
    }
}

TEST_F(StoreTest, KeptFilesAreNeverReplaced) {
    std::vector<std::string> kept;
    for (const std::string garbage : {"first garbage", "second garbage"}) {
        // The kept path is taken from the log, so the first round's line must not be there in the
        // second.
        engine::ClearLog();
        WriteBytes(File(), garbage);
        Store store = Open();
        kept.push_back(KeptPathFromLog());
    }
    // Both rounds set aside the same file name moments apart, and the names must still differ or
    // the second would overwrite the first.
    ASSERT_NE(kept[0], kept[1]);
    EXPECT_EQ(ReadBytes(kept[0]), "first garbage");
    EXPECT_EQ(ReadBytes(kept[1]), "second garbage");
}

}  // namespace
