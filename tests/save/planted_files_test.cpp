// What someone else may have put in the save folder under the names of the game's own files:
// a link to a file outside, a link to nothing, a pipe, a folder. The game never writes
// through them, never creates what a link names, never waits on a pipe, and keeps the
// progress the save held; the log and events it cannot keep it names in one line.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/app/program_runner.h"

namespace {

using programtest::Outcome;
using programtest::ProgramTest;
using programtest::ReadFile;
using programtest::RunNumhop;
namespace fs = std::filesystem;

const char* const PLAY = "wait 130\ntap 1 0\nuntil-idle 100\n";
const char* const OUTSIDE_TEXT = "a file of the player's, outside the save folder\n";

enum class Planted { LinkToAFile, LinkToNothing, Pipe, Folder };

const char* NameOf(Planted kind) {
    switch (kind) {
        case Planted::LinkToAFile:
            return "a link to a file outside";
        case Planted::LinkToNothing:
            return "a link to nothing";
        case Planted::Pipe:
            return "a pipe";
        case Planted::Folder:
            return "a folder";
    }
    return "";
}

int64_t StoredLevel(const fs::path& save) {
    int64_t level = -1;
    sqlite3* db = nullptr;
    sqlite3_open_v2(save.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'LEVEL'", -1, &select,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(select) == SQLITE_ROW)
        level = sqlite3_column_int64(select, 0);
    sqlite3_finalize(select);
    sqlite3_close(db);
    return level;
}

class PlantedFiles : public ProgramTest {
protected:
    // A save that has finished a level, with its backup: LEVEL 2.
    void MakeTemplate() {
        WriteText("level.txt", ReadFile(std::string(NUMHOP_TEST_DATA) + "/first_level_seed7.txt"));
        Outcome made = RunNumhop("--headless --seed 7 --data-dir " + Path("template") +
                                 " --script " + Path("level.txt"));
        ASSERT_EQ(made.code, 0) << made.out;
        ASSERT_EQ(StoredLevel(dir / "template" / "prefs.sqlite"), 2);
        fs::remove(dir / "template" / "numhop.log");
        fs::remove(dir / "template" / "events.jsonl");
    }

    void Plant(Planted kind, const fs::path& at, const fs::path& outside) {
        switch (kind) {
            case Planted::LinkToAFile:
                std::ofstream(outside) << OUTSIDE_TEXT;
                fs::create_symlink(outside, at);
                break;
            case Planted::LinkToNothing:
                fs::create_symlink(outside, at);
                break;
            case Planted::Pipe:
                ASSERT_EQ(mkfifo(at.c_str(), 0600), 0);
                break;
            case Planted::Folder:
                fs::create_directory(at);
                break;
        }
    }
};

TEST_F(PlantedFiles, NothingPlantedInTheSaveFolderIsWrittenThroughOrWaitedOn) {
    MakeTemplate();
    WriteText("play.txt", PLAY);
    const struct {
        const char* name;
        bool damagedSave;  // so that the backup is put back through this name
        bool named;        // the game says in a line that it cannot use it
    } files[] = {
        {"numhop.log", false, true},
        {"events.jsonl", false, true},
        {"numhop.lock", false, false},
        {".numhop-write-test", false, false},
        {"prefs.sqlite.backup.part", false, false},
        {"prefs.sqlite.restoring", true, false},
        {"prefs.sqlite-wal", false, true},
        {"prefs.sqlite-shm", false, true},
        {"prefs.sqlite-journal", false, true},
    };
    for (const auto& file : files) {
        for (Planted kind :
             {Planted::LinkToAFile, Planted::LinkToNothing, Planted::Pipe, Planted::Folder}) {
            std::string what = std::string(file.name) + " as " + NameOf(kind);
            SCOPED_TRACE(what);
            const fs::path run = dir / (std::string("run-") + file.name + "-" +
                                        std::to_string(static_cast<int>(kind)));
            const fs::path data = run / "data", outside = run / "outside.txt";
            fs::create_directories(run);
            fs::copy(dir / "template", data);
            if (file.damagedSave) std::ofstream(data / "prefs.sqlite") << std::string(4096, 'Z');
            fs::remove(data / file.name);  // the game's own, left by the run that made the save
            Plant(kind, data / file.name, outside);

            Outcome played = RunNumhop("--headless --seed 7 --data-dir " + data.string() +
                                       " --script " + Path("play.txt"));
            EXPECT_EQ(played.code, 0) << played.out;
            if (kind == Planted::LinkToAFile) {
                EXPECT_EQ(ReadFile(outside), OUTSIDE_TEXT);
            } else {
                EXPECT_FALSE(fs::exists(outside)) << "made what a link named";
            }
            fs::remove(data / file.name);  // SQLite itself would wait on a pipe of its own
            EXPECT_EQ(StoredLevel(data / "prefs.sqlite"), 2) << played.out;
            if (file.named) {
                EXPECT_NE(played.out.find(file.name), std::string::npos) << played.out;
            }
        }
    }
}

}  // namespace
