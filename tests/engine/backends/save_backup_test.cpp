// The save's one backup: when it is written, and when it is put back.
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

#include "engine/backends/sqlite_store.h"
#include "tests/engine/backends/save_files.h"

namespace {

using namespace savetest;

// Opens the store on save files placed in a chosen state and checks when the backup beside the
// save is rewritten and when it takes the save's place. The outcome is judged from the store's
// values, the rows that plain SQLite reads from the files, the log and the notices. Stores sit in
// inner scopes because closing happens on destruction, and the checks after the brace depend on
// it. The log is shared by the whole process, so table cases empty it through CaseFolder before
// they count lines.
std::map<std::string, int64_t> BackupRows(const std::string& file) {
    return RowsInFile(file + ".backup");
}

// The name a damaged file was kept under, as a log line gives it.
std::string KeptPathIn(const std::string& line) {
    // The last match is taken, and a line without the phrase gives an empty path.
    size_t start = line.rfind("kept as ");
    if (start == std::string::npos) return {};
    start += 8;
    // When no comma follows, find returns npos, and npos minus start still exceeds what is left,
    // so substr takes the rest of the line.
    return line.substr(start, line.find(", ", start) - start);
}

TEST_F(StoreTest, BackupIsWrittenAtEachCleanStartAndWhenTheSaveCloses) {
    {
        Store store = Open();
        // BackupRows gives an empty map for a missing file too, so this check is what tells an
        // empty backup from none.
        EXPECT_TRUE(fs::exists(File() + ".backup"));
        EXPECT_TRUE(BackupRows(File()).empty());
        store.SetInt("level", 4);
        store.Save();
        EXPECT_TRUE(BackupRows(File()).empty());  // saving alone leaves the backup be
    }
    // The row was absent until the brace above destroyed the store, so it can only have come from
    // closing.
    EXPECT_EQ(BackupRows(File()), (std::map<std::string, int64_t>{{"level", 4}}));
    // The backup reads alone: no -wal of its own, none left beside the closed save.
    for (const char* left : {".backup-wal", ".backup-journal", ".backup.part", "-wal"})
        EXPECT_FALSE(fs::exists(File() + left)) << left;

    // Emptying the backup by hand means that the level 4 read after the next opening must come
    // from a fresh copy of the save.
    MakeDatabase(File() + ".backup", "DELETE FROM prefs");  // stands in for an older backup
    {
        Store store = Open();
        EXPECT_EQ(BackupRows(File()), (std::map<std::string, int64_t>{{"level", 4}}));
        store.SetInt("level", 5);
        store.Save();
    }
    // During the run the backup still held 4 from the opening; the 5 saved since then reaches it
    // at the close.
    EXPECT_EQ(BackupRows(File()), (std::map<std::string, int64_t>{{"level", 5}}));
    EXPECT_EQ(LogText(), "");
}

TEST_F(StoreTest, DamagedOrEmptySaveIsPutBackFromItsBackup) {
    // Both kinds of unreadable save take the same way back, but the log and the notice must name
    // the cause of each.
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
        const fs::path dir = CaseFolder(c.name);
        const std::string file = (dir / "prefs.sqlite").string();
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
        // Reading back 5, not the backup's 4, shows that the restored save is a real file that
        // took the later write.
        EXPECT_EQ(Store(engine::OpenSqliteStore(dir.string())).GetInt("level", 0), 5);

        // One line for both openings: the second one finds a sound save and adds nothing.
        ASSERT_EQ(engine::LogLines().size(), 1u) << LogText();
        const std::string& line = engine::LogLines()[0];
        // Searching backwards from position 0 can match only there, so this tests how the line
        // begins.
        EXPECT_EQ(line.rfind("store: " + file + " is not a readable save " + c.reason, 0), 0u)
            << line;
        EXPECT_NE(line.find(", restored the backup of "), std::string::npos) << line;
        const std::string kept = KeptPathIn(line);
        EXPECT_EQ(kept.rfind(file + ".corrupt-", 0), 0u) << line;
        // The bad file is moved aside byte for byte, not repaired or rewritten.
        EXPECT_EQ(ReadBytes(kept), c.bytes);
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].find(c.notice), std::string::npos) << notices[0];
        EXPECT_NE(notices[0].find("backup was put back"), std::string::npos) << notices[0];
        // The folder path belongs in the log; the notice is for the player and must leave it out.
        EXPECT_EQ(notices[0].find(dir.string()), std::string::npos) << "no path: " << notices[0];
    }
}

TEST_F(StoreTest, WithoutAUsableBackupADamagedSaveStartsFreshAndSaysSo) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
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
        const fs::path dir = CaseFolder(c.name);
        const std::string file = (dir / "prefs.sqlite").string();
        c.makeBackup(file + ".backup");
        WriteBytes(file, "save garbage");

        std::vector<std::string> notices;
        {
            Store store(engine::OpenSqliteStore({.path = dir.string(), .whyNone = ""}, notices));
            EXPECT_TRUE(store.Values().empty());
        }
        // Even when the save and its backup are both bad, the whole story is told in one line.
        ASSERT_EQ(engine::LogLines().size(), 1u) << LogText();
        const std::string& line = engine::LogLines()[0];
        EXPECT_NE(line.find(c.said), std::string::npos) << line;
        EXPECT_NE(line.find(", starting fresh"), std::string::npos) << line;
        EXPECT_EQ(ReadBytes(KeptPathIn(line)), "save garbage");
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].find("a new game has started"), std::string::npos) << notices[0];
        EXPECT_EQ(notices[0].find(dir.string()), std::string::npos) << "no path: " << notices[0];
    }
    // The damaged backup is kept aside as well, never deleted.
    bool keptBackup = false;
    // CaseFolder names each folder after its case, so this is the third case's folder, still there
    // after the loop.
    for (const auto& entry : fs::directory_iterator(folder / "damaged-backup"))
        keptBackup |=
            entry.path().filename().string().rfind("prefs.sqlite.backup.corrupt-", 0) == 0 &&
            ReadBytes(entry.path()) == "backup garbage";
    EXPECT_TRUE(keptBackup);
}

// The very first run cut off before its save was whole (a kill, a full disk) leaves an empty
// file and no backup: the next start is a new player's, not a lost save's.
TEST_F(StoreTest, AnEmptySaveWithNoBackupIsAFirstRunCutShortAndStartsQuietly) {
    // The same zero-byte save with a backup beside it counts as lost and is restored; the absent
    // backup is what makes this a first run.
    WriteBytes(File(), "");
    std::vector<std::string> notices;
    {
        Store store(engine::OpenSqliteStore({.path = Dir(), .whyNone = ""}, notices));
        EXPECT_TRUE(store.Values().empty());
        store.SetInt("level", 2);
        store.Save();
    }
    // The message is evaluated only when the check fails, so notices[0] is not touched while the
    // list is empty.
    EXPECT_TRUE(notices.empty()) << notices[0];
    EXPECT_NE(LogText().find("a first run that did not finish"), std::string::npos) << LogText();
    EXPECT_EQ(Open().GetInt("level", 0), 2);
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
            << "nothing was kept aside: " << entry.path();
}

TEST_F(StoreTest, BackupNeverReplacesASaveThatIsFineOrMissing) {
    MakeDatabase(File(), kCreateTable, {{"level", 9}});
    MakeDatabase(File() + ".backup", kCreateTable, {{"level", 4}});
    // Both openings below add to this one list, so the check at the end covers them together.
    std::vector<std::string> notices;
    // The temporary store is closed at the end of this statement, before its file is removed
    // below.
    EXPECT_EQ(Store(engine::OpenSqliteStore({.path = Dir(), .whyNone = ""}, notices)).Values(),
              (Values{{"level", 9}}));

    // A save deleted by hand is a new game, not one to bring back.
    fs::remove(File());
    // The backup must hold a row here, or an empty store would prove nothing. Closing the store
    // above copied level 9 into it, and this turns the 9 into 4.
    MakeDatabase(File() + ".backup", "UPDATE prefs SET value = 4");
    EXPECT_TRUE(
        Store(engine::OpenSqliteStore({.path = Dir(), .whyNone = ""}, notices)).Values().empty());
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(LogText(), "");
}

}  // namespace
