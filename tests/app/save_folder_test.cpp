// Where the program keeps the save, as a player meets it: no folder at all, a second copy
// on the same folder, and a damaged save put back from its backup with a notice.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/backends/save_lock.h"
#include "tests/app/program_runner.h"

namespace {

using nlohmann::json;
using programtest::Outcome;
using programtest::ProgramTest;
using programtest::ReadFile;
using programtest::RunNumhop;
namespace fs = std::filesystem;

// A saved value as another program reads it; -1 when it is not there.
int64_t ValueInFile(const fs::path& file, const std::string& key) {
    // Stays -1 unless a row is found, so a missing file, a file that is no database and an absent
    // key all look the same to the caller.
    int64_t value = -1;
    sqlite3* db = nullptr;
    // Read-only and without the create flag: looking for a file that is not there must not make
    // one, or the check would change what it checks.
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &select, nullptr) ==
        SQLITE_OK) {
        // SQLite numbers its parameters from 1. The -1 means the text ends at its terminator, and
        // SQLITE_TRANSIENT has SQLite keep its own copy.
        sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(select) == SQLITE_ROW) value = sqlite3_column_int64(select, 0);
    }
    // The statement goes before the connection, since sqlite3_close refuses while one is still
    // open. After a failed prepare this is null, and finalizing null does nothing.
    sqlite3_finalize(select);
    sqlite3_close(db);
    return value;
}

// The pointer leads into report itself, so it holds only while that json lives and is not changed.
// Null means no object has the name.
const json* FindObject(const json& report, const std::string& name) {
    for (const json& object : report["objects"])
        if (object["name"] == name) return &object;
    return nullptr;
}

TEST_F(ProgramTest, WithoutASaveFolderItSaysProgressIsNotKept) {
    // A relative XDG_DATA_HOME is ignored, so nothing is made under the current folder.
    Outcome run = RunNumhop(
        "--headless --frames 2 --report " + Path("r.json"),
        "cd " + dir.string() + " && env -u HOME -u NUMHOP_DATA_DIR XDG_DATA_HOME=relative");
    // Having nowhere to save is not a failure: the run goes on in memory and ends normally.
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_NE(run.out.find("store: no save folder is known (HOME is not set"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("memory only, use --data-dir"), std::string::npos) << run.out;
    // The shell changed into dir first, so a relative path wrongly taken up would have made its
    // folder exactly here.
    EXPECT_FALSE(fs::exists(dir / "relative"));
    json report = json::parse(ReadFile(dir / "r.json"));
    ASSERT_EQ(report["notices"].size(), 1u);
    EXPECT_EQ((*FindObject(report, "PanelNotice"))["shown"], true);
}

TEST_F(ProgramTest, ASecondCopyOnTheSameSaveFolderSaysSoAndExits) {
    fs::create_directories(dir / "data");
    // The test process itself plays the first copy. The lock has to stay in scope until the run
    // below has ended.
    engine::SaveFolderLock firstCopy(Path("data"));
    ASSERT_FALSE(firstCopy.HeldByOther());

    Outcome run = RunNumhop("--headless --frames 2 --data-dir " + Path("data"));
    EXPECT_EQ(run.code, 1) << run.out;
    EXPECT_NE(
        run.out.find("store: another copy of NumHop is using the save folder " + Path("data")),
        std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("--data-dir"), std::string::npos) << run.out;
    // The first line break must also be the last character: "a\nb\n" would give 1 against 3 and
    // fail.
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << run.out;  // one line
    // The program has to give up before it opens the store, so not even an empty database is left
    // beside the other copy's lock.
    EXPECT_FALSE(fs::exists(dir / "data" / "prefs.sqlite"));
}

TEST_F(ProgramTest, ADamagedSaveComesBackFromItsBackupWithANoticeATapCloses) {
    WriteText("coins.txt", "wait 10\nkey g\nwait 2\n");
    Outcome first = RunNumhop("--headless --seed 3 --script " + Path("coins.txt") + " --data-dir " +
                              Path("data"));
    ASSERT_EQ(first.code, 0) << first.out;
    // Written as the game closed: the one written as it started held no coins.
    EXPECT_EQ(ValueInFile(dir / "data" / "prefs.sqlite.backup", "Inventory_GOLD"), 500);

    WriteText("data/prefs.sqlite", "not a database");
    WriteText("close.txt", "wait 130\nclick PanelNotice\nwait 2\n");
    Outcome second = RunNumhop("--headless --seed 3 --script " + Path("close.txt") +
                               " --data-dir " + Path("data") + " --report " + Path("r.json"));
    ASSERT_EQ(second.code, 0) << second.out;
    json report = json::parse(ReadFile(dir / "r.json"));
    EXPECT_EQ(report["prefs"]["Inventory_GOLD"], 500);
    ASSERT_EQ(report["notices"].size(), 1u);
    const std::string notice = report["notices"][0];
    EXPECT_NE(notice.find("backup was put back"), std::string::npos) << notice;
    // The kept file's name is the log's to give: too long for the panel.
    EXPECT_EQ(notice.find(Path("data")), std::string::npos) << notice;
    bool named = false;
    for (const json& line : report["log"])
        named |=
            line.get<std::string>().find(Path("data/prefs.sqlite.corrupt-")) != std::string::npos;
    EXPECT_TRUE(named) << report["log"];
    EXPECT_EQ((*FindObject(report, "NoticeLine0"))["text"], "Your save could not be read.");
    EXPECT_EQ((*FindObject(report, "PanelNotice"))["shown"], false);
    for (const json& line : report["log"])
        EXPECT_EQ(line.get<std::string>().find("no button"), std::string::npos) << line;
    bool kept = false;
    for (const auto& entry : fs::directory_iterator(dir / "data"))
        kept |= ReadFile(entry.path()) == "not a database";
    EXPECT_TRUE(kept);
}

}  // namespace
