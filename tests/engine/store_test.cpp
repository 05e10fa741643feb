#include "engine/store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/backends/save_folder.h"
#include "engine/backends/save_lock.h"
#include "engine/backends/sqlite_store.h"
#include "engine/log.h"

namespace {

namespace fs = std::filesystem;
using engine::Store;
using engine::StoreChange;
using Values = std::map<std::string, int32_t, std::less<>>;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT";

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Writes a database file the way a player would with the sqlite3 shell.
void MakeDatabase(const std::string& file, const std::string& schema,
                  const std::vector<std::pair<std::string, int64_t>>& rows = {}) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // One transaction: a row per commit would wait on the disk for every row.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    ASSERT_EQ(sqlite3_exec(db, schema.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_stmt* insert = nullptr;
    if (!rows.empty()) {
        ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO prefs VALUES(?, ?)", -1, &insert, nullptr),
                  SQLITE_OK);
    }
    for (const auto& [key, value] : rows) {
        sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 2, value);
        EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// What another program reading the file sees, bypassing the Store.
std::map<std::string, int64_t> RowsInFile(const std::string& file) {
    std::map<std::string, int64_t> rows;
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &select, nullptr) == SQLITE_OK) {
        while (sqlite3_step(select) == SQLITE_ROW) {
            rows[reinterpret_cast<const char*>(sqlite3_column_text(select, 0))] =
                sqlite3_column_int64(select, 1);
        }
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return rows;
}

std::string SchemaInFile(const std::string& file) {
    std::string schema;
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE name = 'prefs'", -1, &select,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(select) == SQLITE_ROW) {
        schema = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return schema;
}

std::string LogText() {
    std::string text;
    for (const std::string& line : engine::LogLines()) text += line + "\n";
    return text;
}

// The path a damaged save was moved to, as the log line tells the player.
std::string KeptPathFromLog() {
    for (const std::string& line : engine::LogLines()) {
        size_t start = line.find("kept as ");
        size_t end = line.find(", starting fresh");
        if (start != std::string::npos && end != std::string::npos)
            return line.substr(start + 8, end - start - 8);
    }
    return {};
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SetLogEcho(false);
        engine::ClearLog();
        std::random_device random;
        folder = fs::temp_directory_path() /
                 ("numhop-store-" + std::to_string(random()) + "-" + std::to_string(random()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    std::string Dir() const { return folder.string(); }
    std::string File() const { return (folder / "prefs.sqlite").string(); }
    Store Open() const { return Store(engine::OpenSqliteStore(Dir())); }

    fs::path folder;
};

TEST(StoreInMemory, SetGetHasDeleteAndDefault) {
    Store store(nullptr);
    EXPECT_EQ(store.GetInt("level", 7), 7);
    EXPECT_FALSE(store.HasKey("level"));
    EXPECT_FALSE(store.HasUnsavedChanges());

    store.SetInt("level", 3);
    store.SetInt("best", -5);
    EXPECT_EQ(store.GetInt("level", 7), 3);
    EXPECT_TRUE(store.HasKey("level"));
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(store.Values(), (Values{{"best", -5}, {"level", 3}}));

    store.DeleteKey("level");
    store.DeleteKey("never-set");
    EXPECT_FALSE(store.HasKey("level"));
    EXPECT_EQ(store.GetInt("level", 7), 7);

    store.Save();
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(store.Values(), (Values{{"best", -5}}));
}

// Stands in for a disk that fails while `broken`.
struct FakeDisk {
    bool broken = false;
    std::map<std::string, int64_t> saved;
    int writes = 0;  // transactions tried
};

class FakeBackend : public engine::StoreBackend {
public:
    explicit FakeBackend(FakeDisk& disk) : disk(disk) {}
    bool LoadAll(std::map<std::string, int64_t>& out) override {
        out = disk.saved;
        return true;
    }
    bool WriteChanges(const std::vector<StoreChange>& changes) override {
        ++disk.writes;
        if (disk.broken) return false;
        for (const StoreChange& change : changes) {
            if (change.value)
                disk.saved[change.key] = *change.value;
            else
                disk.saved.erase(change.key);
        }
        return true;
    }
    std::string LastError() const override { return "disk is full"; }

private:
    FakeDisk& disk;
};

TEST(StoreWithBackend, FailedSaveKeepsChangesForTheNextSave) {
    engine::SetLogEcho(false);
    engine::ClearLog();
    FakeDisk disk{true, {{"old", 5}, {"kept", 1}}};
    Store store(std::make_unique<FakeBackend>(disk));
    store.DeleteKey("old");
    store.SetInt("new", 2);

    store.Save();
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(disk.saved, (std::map<std::string, int64_t>{{"old", 5}, {"kept", 1}}));
    ASSERT_EQ(engine::LogLines().size(), 1u);
    EXPECT_NE(engine::LogLines()[0].find("store: could not save 2 changed values (disk is full)"),
              std::string::npos);

    disk.broken = false;
    store.Save();
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(disk.saved, (std::map<std::string, int64_t>{{"kept", 1}, {"new", 2}}));
}

// The keys of one action (a level and its coins) are written together at the frame's end,
// so no crash between two of its saves can leave half of it in the file.
TEST(StoreWithBackend, SavesDuringAFrameAreWrittenTogetherAtItsEnd) {
    FakeDisk disk;
    Store store(std::make_unique<FakeBackend>(disk));
    store.BeginFrame();
    store.SetInt("LEVEL", 2);
    store.Save();
    store.SetInt("Inventory_GOLD", 50);
    store.Save();
    EXPECT_EQ(disk.writes, 0);
    EXPECT_TRUE(disk.saved.empty());
    store.EndFrame(0.0);
    EXPECT_EQ(disk.writes, 1);
    EXPECT_EQ(disk.saved, (std::map<std::string, int64_t>{{"Inventory_GOLD", 50}, {"LEVEL", 2}}));

    // A change nobody saves waits for the next save; outside a frame a save writes at once.
    store.BeginFrame();
    store.SetInt("Sound", 0);
    store.EndFrame(0.1);
    EXPECT_EQ(disk.writes, 1);
    store.Save();
    EXPECT_EQ(disk.writes, 2);
    EXPECT_EQ(disk.saved.at("Sound"), 0);
}

// Counts the sleeps SQLite asks for while it waits on a lock, without sleeping: the wait
// a locked save costs the frame, measured without a clock.
class SleepCounter {
public:
    SleepCounter() : vfs(*sqlite3_vfs_find(nullptr)) {
        vfs.zName = "numhop-sleep-counter";
        vfs.xSleep = [](sqlite3_vfs*, int microseconds) {
            asked += microseconds;
            return microseconds;
        };
        asked = 0;
        sqlite3_vfs_register(&vfs, 1);
    }
    ~SleepCounter() { sqlite3_vfs_unregister(&vfs); }
    SleepCounter(const SleepCounter&) = delete;

    static int TakeMilliseconds() { return std::exchange(asked, 0) / 1000; }

private:
    sqlite3_vfs vfs;
    static inline int asked = 0;
};

TEST_F(StoreTest, ASaveLockedByAnotherProgramCostsMillisecondsAndIsTriedOnceASecond) {
    SleepCounter sleeps;
    Store store = Open();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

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
    EXPECT_EQ(SleepCounter::TakeMilliseconds(), 0);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    frame(10.95);
    EXPECT_TRUE(RowsInFile(File()).empty());
    EXPECT_EQ(engine::LogLines().size(), 1u);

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
        EXPECT_EQ(RowsInFile(File()), (std::map<std::string, int64_t>{{"gone", 1}, {"stars", 12}}));
        store.Save();
    }
    EXPECT_EQ(Open().Values(), (Values{{"stars", 13}}));
    EXPECT_EQ(SchemaInFile(File()),
              "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT");
    EXPECT_EQ(LogText(), "");
}

TEST_F(StoreTest, HandMadeFileIsReadWithValuesClampedToInt32) {
    constexpr int64_t kMin32 = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax32 = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* key;
        int64_t inFile;
        int32_t read;
    };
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
    EXPECT_FALSE(store.HasUnsavedChanges());
    // One line names every key read otherwise than it is in the file.
    ASSERT_EQ(engine::LogLines().size(), 1u) << LogText();
    EXPECT_NE(engine::LogLines()[0].find("store: 4 saved values lie outside -2147483648 .. "
                                         "2147483647"),
              std::string::npos);
    EXPECT_NE(engine::LogLines()[0].find("(huge, just-above, just-below, tiny)"),
              std::string::npos);

    store.SetInt("plain", 1);
    store.Save();
    EXPECT_EQ(RowsInFile(File()).at("plain"), 1);
    EXPECT_EQ(RowsInFile(File()).at("huge"), std::numeric_limits<int64_t>::max());
}

TEST_F(StoreTest, KeysFullOfQuotesAndSqlRoundTrip) {
    const std::vector<std::string> keys = {
        "a'); DROP TABLE prefs;--", "it's \"quoted\"", "", "ключ ✓", "50%_off", "line\nbreak",
    };
    Values expected;
    {
        Store store = Open();
        for (size_t i = 0; i < keys.size(); ++i) {
            store.SetInt(keys[i], static_cast<int32_t>(i));
            expected[keys[i]] = static_cast<int32_t>(i);
        }
        store.Save();
    }
    EXPECT_EQ(Open().Values(), expected);
}

void MakeGarbageWithSideFiles(const std::string& file) {
    WriteBytes(file, std::string(4096, 'Z'));
    WriteBytes(file + "-wal", "wal bytes");
    WriteBytes(file + "-shm", "shm bytes");
}

void MakeSaveWithDamagedPages(const std::string& file) {
    std::vector<std::pair<std::string, int64_t>> rows;
    for (int i = 0; i < 2000; ++i) rows.emplace_back("key" + std::to_string(i), i);
    MakeDatabase(file, kCreateTable, rows);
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ClearLog();
        const fs::path dir = folder / c.name;
        const std::string file = (dir / "prefs.sqlite").string();
        fs::create_directories(dir);
        c.make(file);
        const std::string original = ReadBytes(file);
        const bool hadWal = fs::exists(file + "-wal");

        {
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
        EXPECT_EQ(Store(engine::OpenSqliteStore(dir.string())).Values(), (Values{{"level", 4}}));
    }
}

TEST_F(StoreTest, KeptFilesAreNeverReplaced) {
    std::vector<std::string> kept;
    for (const std::string garbage : {"first garbage", "second garbage"}) {
        engine::ClearLog();
        WriteBytes(File(), garbage);
        Store store = Open();
        kept.push_back(KeptPathFromLog());
    }
    ASSERT_NE(kept[0], kept[1]);
    EXPECT_EQ(ReadBytes(kept[0]), "first garbage");
    EXPECT_EQ(ReadBytes(kept[1]), "second garbage");
}

TEST_F(StoreTest, UnwritableFolderGivesMemoryOnlyStore) {
    WriteBytes(folder / "file", "a file, not a folder");
    const std::string unwritable = (folder / "file" / "sub").string();

    EXPECT_EQ(engine::OpenSqliteStore(unwritable), nullptr);
    ASSERT_EQ(engine::LogLines().size(), 1u);
    const std::string& line = engine::LogLines()[0];
    EXPECT_NE(line.find("store: cannot write the save folder " + unwritable + " ("),
              std::string::npos)
        << line;
    EXPECT_NE(line.find("memory only"), std::string::npos) << line;
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name(name) {
        if (const char* old = std::getenv(name)) previous = old;
        Set(value);
    }
    ~ScopedEnv() { Set(previous); }

private:
    void Set(const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    const char* name;
    std::optional<std::string> previous;
};

TEST_F(StoreTest, SaveFolderComesFromOptionThenEnvironmentThenPlatform) {
    const std::string root = Dir();
    struct Case {
        std::string option;
        std::optional<std::string> dataDirEnv;
        std::string expected;
    };
    const Case cases[] = {
        {root + "/option/", root + "/env", root + "/option"},
        {"", root + "/env//", root + "/env"},
        {"", "", root + "/xdg/NumHop/numhop"},
        {"", std::nullopt, root + "/xdg/NumHop/numhop"},
    };
    ScopedEnv xdg("XDG_DATA_HOME", root + "/xdg");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ScopedEnv dataDir("NUMHOP_DATA_DIR", c.dataDirEnv);
        EXPECT_EQ(engine::FindSaveFolder(c.option), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
}

TEST_F(StoreTest, PlatformFolderFollowsXdgRulesAndSaysWhenThereIsNone) {
    const std::string root = Dir();
    struct Case {
        const char* name;
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::string expected;  // empty: no folder
    };
    const Case cases[] = {
        {"xdg-absolute", root + "/xdg/", root + "/home", root + "/xdg/NumHop/numhop"},
        {"xdg-relative-is-ignored", "relative-xdg", root + "/home",
         root + "/home/.local/share/NumHop/numhop"},
        {"xdg-empty-is-ignored", "", root + "/home", root + "/home/.local/share/NumHop/numhop"},
        {"no-home", std::nullopt, std::nullopt, ""},
        {"relative-xdg-no-home", "relative-xdg", std::nullopt, ""},
    };
    ScopedEnv dataDir("NUMHOP_DATA_DIR", std::nullopt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        engine::SaveFolder folder = engine::ChooseSaveFolder("");
        EXPECT_EQ(folder.path, c.expected);
        if (c.expected.empty()) {
            EXPECT_NE(folder.whyNone.find("HOME is not set"), std::string::npos) << folder.whyNone;
        } else {
            EXPECT_TRUE(fs::is_directory(c.expected));
        }
        EXPECT_FALSE(fs::exists("relative-xdg"));
    }
}

TEST_F(StoreTest, WhatCannotBeKeptIsSaidInOneLineAndANotice) {
    WriteBytes(folder / "file", "a file, not a folder");
    struct Case {
        const char* name;
        engine::SaveFolder folder;
        std::string said;
    };
    const Case cases[] = {
        {"no-folder",
         {.path = "", .whyNone = "HOME is not set"},
         "store: no save folder is known (HOME is not set); "},
        {"unwritable",
         {.path = Dir() + "/file/sub", .whyNone = ""},
         "store: cannot write the save folder " + Dir() + "/file/sub ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ClearLog();
        std::vector<std::string> notices;
        EXPECT_EQ(engine::OpenSqliteStore(c.folder, notices), nullptr);
        ASSERT_EQ(engine::LogLines().size(), 1u);
        const std::string& line = engine::LogLines()[0];
        EXPECT_EQ(line.rfind(c.said, 0), 0u) << line;
        EXPECT_NE(line.find("memory only, use --data-dir"), std::string::npos) << line;
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].rfind("Progress will not be kept after this run", 0), 0u);
        EXPECT_NE(notices[0].find("--data-dir"), std::string::npos) << notices[0];
    }
}

// The rows of the backup beside the save, as another program reads them.
std::map<std::string, int64_t> BackupRows(const std::string& file) {
    return RowsInFile(file + ".backup");
}

// The name a damaged file was kept under, as a log line gives it.
std::string KeptPathIn(const std::string& line) {
    size_t start = line.rfind("kept as ");
    if (start == std::string::npos) return {};
    start += 8;
    return line.substr(start, line.find(", ", start) - start);
}

TEST_F(StoreTest, BackupIsWrittenAtEachCleanStartAndWhenTheSaveCloses) {
    {
        Store store = Open();
        EXPECT_TRUE(fs::exists(File() + ".backup"));
        EXPECT_TRUE(BackupRows(File()).empty());
        store.SetInt("level", 4);
        store.Save();
        EXPECT_TRUE(BackupRows(File()).empty());  // saving alone leaves the backup be
    }
    EXPECT_EQ(BackupRows(File()), (std::map<std::string, int64_t>{{"level", 4}}));
    // The backup reads alone: no -wal of its own, none left beside the closed save.
    for (const char* left : {".backup-wal", ".backup-journal", ".backup.part", "-wal"})
        EXPECT_FALSE(fs::exists(File() + left)) << left;

    MakeDatabase(File() + ".backup", "DELETE FROM prefs");  // stands in for an older backup
    {
        Store store = Open();
        EXPECT_EQ(BackupRows(File()), (std::map<std::string, int64_t>{{"level", 4}}));
        store.SetInt("level", 5);
        store.Save();
    }
    EXPECT_EQ(BackupRows(File()), (std::map<std::string, int64_t>{{"level", 5}}));
    EXPECT_EQ(LogText(), "");
}

TEST_F(StoreTest, DamagedOrEmptySaveIsPutBackFromItsBackup) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
        const char* notice;
    } cases[] = {
        {"damaged", std::string(4096, 'Z'), "(file is not a database)", "could not be read"},
        {"empty", "", "(the file is empty)", "was empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ClearLog();
        const fs::path dir = folder / c.name;
        const std::string file = (dir / "prefs.sqlite").string();
        fs::create_directories(dir);
        MakeDatabase(file + ".backup", kCreateTable, {{"level", 4}, {"Inventory_GOLD", 1000}});
        const std::string backup = ReadBytes(file + ".backup");
        WriteBytes(file, c.bytes);

        std::vector<std::string> notices;
        {
            Store store(engine::OpenSqliteStore({.path = dir.string(), .whyNone = ""}, notices));
            EXPECT_EQ(store.Values(), (Values{{"Inventory_GOLD", 1000}, {"level", 4}}));
            store.SetInt("level", 5);
            store.Save();
        }
        EXPECT_EQ(Store(engine::OpenSqliteStore(dir.string())).GetInt("level", 0), 5);

        ASSERT_EQ(engine::LogLines().size(), 1u) << LogText();
        const std::string& line = engine::LogLines()[0];
        EXPECT_EQ(line.rfind("store: " + file + " is not a readable save " + c.reason, 0), 0u)
            << line;
        EXPECT_NE(line.find(", restored the backup of "), std::string::npos) << line;
        const std::string kept = KeptPathIn(line);
        EXPECT_EQ(kept.rfind(file + ".corrupt-", 0), 0u) << line;
        EXPECT_EQ(ReadBytes(kept), c.bytes);
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].find(c.notice), std::string::npos) << notices[0];
        EXPECT_NE(notices[0].find("backup was put back"), std::string::npos) << notices[0];
        EXPECT_NE(notices[0].find(kept), std::string::npos) << notices[0];
    }
}

TEST_F(StoreTest, WithoutAUsableBackupADamagedSaveStartsFreshAndSaysSo) {
    struct Case {
        const char* name;
        void (*makeBackup)(const std::string& backup);
        const char* said;
    } cases[] = {
        {"no-backup", [](const std::string&) {}, ", starting fresh"},
        {"empty-backup", [](const std::string& b) { MakeDatabase(b, kCreateTable); },
         ", starting fresh"},
        {"damaged-backup", [](const std::string& b) { WriteBytes(b, "backup garbage"); },
         " and its backup is damaged too (file is not a database, moved to "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ClearLog();
        const fs::path dir = folder / c.name;
        const std::string file = (dir / "prefs.sqlite").string();
        fs::create_directories(dir);
        c.makeBackup(file + ".backup");
        WriteBytes(file, "save garbage");

        std::vector<std::string> notices;
        {
            Store store(engine::OpenSqliteStore({.path = dir.string(), .whyNone = ""}, notices));
            EXPECT_TRUE(store.Values().empty());
        }
        ASSERT_EQ(engine::LogLines().size(), 1u) << LogText();
        const std::string& line = engine::LogLines()[0];
        EXPECT_NE(line.find(c.said), std::string::npos) << line;
        EXPECT_NE(line.find(", starting fresh"), std::string::npos) << line;
        EXPECT_EQ(ReadBytes(KeptPathIn(line)), "save garbage");
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].find("a new game has started"), std::string::npos) << notices[0];
        EXPECT_NE(notices[0].find(KeptPathIn(line)), std::string::npos) << notices[0];
    }
    // The damaged backup is kept aside as well, never deleted.
    bool keptBackup = false;
    for (const auto& entry : fs::directory_iterator(folder / "damaged-backup"))
        keptBackup |=
            entry.path().filename().string().rfind("prefs.sqlite.backup.corrupt-", 0) == 0 &&
            ReadBytes(entry.path()) == "backup garbage";
    EXPECT_TRUE(keptBackup);
}

TEST_F(StoreTest, BackupNeverReplacesASaveThatIsFineOrMissing) {
    MakeDatabase(File(), kCreateTable, {{"level", 9}});
    MakeDatabase(File() + ".backup", kCreateTable, {{"level", 4}});
    std::vector<std::string> notices;
    EXPECT_EQ(Store(engine::OpenSqliteStore({.path = Dir(), .whyNone = ""}, notices)).Values(),
              (Values{{"level", 9}}));

    // A save deleted by hand is a new game, not one to bring back.
    fs::remove(File());
    MakeDatabase(File() + ".backup", "UPDATE prefs SET value = 4");
    EXPECT_TRUE(
        Store(engine::OpenSqliteStore({.path = Dir(), .whyNone = ""}, notices)).Values().empty());
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(LogText(), "");
}

TEST_F(StoreTest, SaveFolderLockKeepsASecondCopyOut) {
    {
        engine::SaveFolderLock first(Dir());
        EXPECT_FALSE(first.HeldByOther());
        engine::SaveFolderLock second(Dir());
        EXPECT_TRUE(second.HeldByOther());
    }
    EXPECT_FALSE(engine::SaveFolderLock(Dir()).HeldByOther());
    EXPECT_FALSE(engine::SaveFolderLock("").HeldByOther());
}

}  // namespace
