// A save is data anyone may have sent: every byte of its header damaged, and a file that
// brings triggers, views or tables of its own, either plays and keeps what it is given, or
// is kept aside with its backup put back and the player told. Nothing of it ever runs.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/backends/sqlite_store.h"
#include "tests/engine/backends/save_files.h"

namespace {

using namespace savetest;

constexpr size_t HEADER_BYTES = 100;

// Opens the save in `dir`, checks the level it holds, writes a new key, closes it and
// opens it again: the notices of the first opening, with the test failed unless the
// progress held and the new key was kept.
std::vector<std::string> PlayAndReopen(const fs::path& dir, int expectedLevel) {
    std::vector<std::string> notices;
    {
        Store store(engine::OpenSqliteStore({.path = dir.string(), .whyNone = ""}, notices));
        EXPECT_EQ(store.GetInt("level", 0), expectedLevel) << LogText();
        store.SetInt("won", 1);
        store.Save();
        EXPECT_FALSE(store.HasUnsavedChanges()) << LogText();
    }
    Store again(engine::OpenSqliteStore(dir.string()));
    EXPECT_EQ(again.GetInt("won", 0), 1) << LogText();
    EXPECT_EQ(again.GetInt("level", 0), expectedLevel) << LogText();
    return notices;
}

// Byte 18 (the write version) and 47 (the schema format) once made a save that could not be
// written, or that was never put back from its backup.
TEST_F(StoreTest, EveryByteOfTheHeaderDamagedEitherPlaysOrIsPutBackFromTheBackup) {
    {
        Store store = Open();
        store.SetInt("level", 4);
        store.Save();
    }  // closing writes the backup
    const std::string good = ReadBytes(File());
    const std::string backup = ReadBytes(File() + ".backup");
    ASSERT_GE(good.size(), HEADER_BYTES);
    int played = 0, putBack = 0;
    for (size_t at = 0; at < HEADER_BYTES; ++at) {
        const auto original = static_cast<uint8_t>(good[at]);
        for (uint8_t changed : {static_cast<uint8_t>(original + 1), uint8_t{0xFF}}) {
            if (changed == original) continue;
            SCOPED_TRACE("byte " + std::to_string(at) + ": " + std::to_string(original) + " -> " +
                         std::to_string(changed));
            const fs::path dir = CaseFolder(std::to_string(at) + "-" + std::to_string(changed));
            std::string damaged = good;
            damaged[at] = static_cast<char>(changed);
            WriteBytes(dir / "prefs.sqlite", damaged);
            WriteBytes(dir / "prefs.sqlite.backup", backup);
            std::vector<std::string> notices = PlayAndReopen(dir, 4);
            if (notices.empty()) {
                ++played;
                continue;
            }
            ++putBack;
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_NE(notices[0].find("backup was put back"), std::string::npos) << notices[0];
        }
    }
    EXPECT_GT(played, 0);
    EXPECT_GT(putBack, 0);
}

// A file carrying code of its own: none of it runs, and the file is not taken for a save.
TEST_F(StoreTest, ASaveWithTriggersViewsOrForeignTablesIsKeptAsideAndNothingOfItRuns) {
    const struct {
        const char* what;
        const char* schema;
    } cases[] = {
        {"a trigger that hands out coins",
         "CREATE TRIGGER rich AFTER UPDATE ON prefs BEGIN "
         "UPDATE prefs SET value = 999999 WHERE key = 'level'; END"},
        {"a trigger that never ends",
         "CREATE TRIGGER loop AFTER INSERT ON prefs BEGIN "
         "INSERT INTO prefs VALUES(hex(randomblob(8)), 1); END"},
        {"a view", "CREATE VIEW everything AS SELECT * FROM prefs"},
        {"a table of someone else's", "CREATE TABLE mail(body TEXT)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = CaseFolder(c.what);
        const std::string file = (dir / "prefs.sqlite").string();
        MakeDatabase(file + ".backup", kCreateTable, {{"level", 4}});
        MakeDatabase(file, std::string(kCreateTable) + "; " + c.schema, {{"level", 7}});
        std::vector<std::string> notices = PlayAndReopen(dir, 4);
        ASSERT_EQ(notices.size(), 1u) << LogText();
        EXPECT_NE(notices[0].find("backup was put back"), std::string::npos) << notices[0];
        EXPECT_NE(LogText().find("it holds more than a save"), std::string::npos) << LogText();
    }
}

}  // namespace
