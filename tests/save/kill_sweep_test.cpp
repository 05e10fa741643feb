// Kills the game at each write and sync its save makes, all through a level end and
// through each purchase, and checks that the save then holds all of the action or none
// of it: never a level counted with its coins unpaid or missing from the scores, nor an
// upgrade without its price.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/first_level.h"
#include "tests/support/process_wait.h"

namespace {

namespace fs = std::filesystem;
using Rows = std::map<std::string, int64_t>;

// The rows of the scores table, counted under this name beside the keys when there are any.
const std::string kScoreRows = "(rows of scores)";

// Runs at once; a fresh save folder each, so they never meet.
constexpr int kRunsAtOnce = 4;

struct Action {
    std::string name;
    Rows saved;                     // the save before the run
    std::string script;             // plays the action once
    std::vector<std::string> keys;  // what the action changes together
    Rows after;                     // those keys once it is done
};

// A player past the tutorial, with the settings as the game writes them back at start and
// a best score the level does not reach: the run then writes little but the action itself.
Rows PlayedBefore(const Rows& more = {}) {
    Rows rows = {{"TUTORIAL_DONE", 1},
                 {"BEST_SCORE", 1000},
                 {"SETTING_SOUND", 1},
                 {"SETTING_VIBRATION", 1},
                 {"Sound", 1}};
    for (const auto& [key, value] : more) rows[key] = value;
    return rows;
}

std::vector<Action> Actions() {
    return {
        {"level end",
         PlayedBefore(),
         leveltest::FirstLevelScript(),
         {"LEVEL", "Inventory_GOLD", kScoreRows},
         {{"LEVEL", 2}, {"Inventory_GOLD", 50}, {kScoreRows, 1}}},
        {"income purchase",
         PlayedBefore({{"Inventory_GOLD", 1000}}),
         "wait 130\nclick Income\nwait 2\n",
         {"INCOME", "Inventory_GOLD", "INCOMELEVEL"},
         {{"INCOME", 75}, {"Inventory_GOLD", 950}, {"INCOMELEVEL", 2}}},
        {"start number purchase",
         PlayedBefore({{"Inventory_GOLD", 1000}, {"BEST_SCORE", 10}}),
         "wait 130\nclick StartNumber\nwait 2\n",
         {"START_NUMBER", "BEST_SCORE", "Inventory_GOLD", "STARTNUMBERLEVEL"},
         {{"START_NUMBER", 15},
          {"BEST_SCORE", 15},
          {"Inventory_GOLD", 950},
          {"STARTNUMBERLEVEL", 2}}},
    };
}

void MakeSave(const fs::path& folder, const Rows& rows) {
    fs::create_directories(folder);
    sqlite3* db = nullptr;
    sqlite3_open((folder / "prefs.sqlite").c_str(), &db);
    // In the game's own journal mode, so opening it writes nothing.
    std::string sql =
        "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER "
        "NOT NULL) STRICT;";
    for (const auto& [key, value] : rows)
        sql += "INSERT INTO prefs VALUES('" + key + "', " + std::to_string(value) + ");";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// What a later run would load: the file with its write-ahead log, as the kill left them.
Rows LoadSave(const fs::path& folder) {
    Rows rows;
    sqlite3* db = nullptr;
    sqlite3_open((folder / "prefs.sqlite").c_str(), &db);
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &select, nullptr) == SQLITE_OK) {
        while (sqlite3_step(select) == SQLITE_ROW) {
            rows[reinterpret_cast<const char*>(sqlite3_column_text(select, 0))] =
                sqlite3_column_int64(select, 1);
        }
    }
    sqlite3_finalize(select);
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM scores", -1, &select, nullptr) == SQLITE_OK &&
        sqlite3_step(select) == SQLITE_ROW && sqlite3_column_int64(select, 0) > 0) {
        rows[kScoreRows] = sqlite3_column_int64(select, 0);
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return rows;
}

Rows Only(const Rows& rows, const std::vector<std::string>& keys) {
    Rows kept;
    for (const std::string& key : keys)
        if (auto it = rows.find(key); it != rows.end()) kept.insert(*it);
    return kept;
}

std::string Text(const Rows& rows) {
    std::string text;
    for (const auto& [key, value] : rows) text += key + "=" + std::to_string(value) + " ";
    return text.empty() ? "(none)" : text;
}

class KillSweep : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("numhop-kill-sweep-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Starts the game on a fresh copy of the action's save, killed at write `killAt`
    // (0: never); returns its process id.
    pid_t Start(const Action& action, long killAt) {
        fs::path run = RunFolder(action, killAt);
        fs::path data = run / "data";
        MakeSave(data, action.saved);
        std::ofstream(run / "script.txt") << action.script;
        std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
        pid_t pid = fork();
        if (pid != 0) return pid;
        // The preloaded library comes before the sanitizer's runtime, which it must allow.
        setenv("ASAN_OPTIONS", (asan + ":verify_asan_link_order=0").c_str(), 1);
        setenv("LD_PRELOAD", NUMHOP_KILL_SHIM, 1);
        setenv("NUMHOP_KILL_FILES", (data / "prefs.sqlite").c_str(), 1);
        setenv("NUMHOP_KILL_AT", std::to_string(killAt).c_str(), 1);
        setenv("NUMHOP_KILL_COUNT", (run / "count").c_str(), 1);
        int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        execl(NUMHOP_BINARY, NUMHOP_BINARY, "--headless", "--seed", "7", "--data-dir", data.c_str(),
              "--script", (run / "script.txt").c_str(), nullptr);
        _exit(127);
    }

    fs::path RunFolder(const Action& action, long killAt) const {
        return dir / action.name / ("killed-at-" + std::to_string(killAt));
    }

    static int Wait(pid_t pid) { return processtest::WaitAtMost(pid); }

    // The writes and syncs of a whole run, which must end with the action done.
    long CountKillPoints(const Action& action) {
        int status = Wait(Start(action, 0));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        EXPECT_EQ(Only(LoadSave(RunFolder(action, 0) / "data"), action.keys), action.after);
        long count = 0;
        std::ifstream(RunFolder(action, 0) / "count") >> count;
        return count;
    }

    struct Sweep {
        int undone = 0;  // kills that left the save as before the action
        int done = 0;    // kills that left it with all of the action
        int half = 0;    // kills that left anything else
    };

    // Kills the run at each of its writes in turn and sorts what the save then holds.
    Sweep KillAtEachWrite(const Action& action, long killPoints) {
        Rows before = Only(action.saved, action.keys);
        Sweep sweep;
        for (long first = 1; first <= killPoints; first += kRunsAtOnce) {
            long last = std::min(killPoints, first + kRunsAtOnce - 1);
            std::vector<pid_t> runs;
            for (long n = first; n <= last; ++n) runs.push_back(Start(action, n));
            for (long n = first; n <= last; ++n) {
                int status = Wait(runs[n - first]);
                EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
                    << "killed at write " << n << ": status " << status;
                Rows found = Only(LoadSave(RunFolder(action, n) / "data"), action.keys);
                if (found == before) {
                    ++sweep.undone;
                } else if (found == action.after) {
                    ++sweep.done;
                } else {
                    ++sweep.half;
                    ADD_FAILURE() << action.name << " killed at write " << n << " of " << killPoints
                                  << " left " << Text(found);
                }
            }
        }
        return sweep;
    }

    fs::path dir;
};

TEST_F(KillSweep, EveryActionIsSavedWholeOrNotAtAll) {
    for (const Action& action : Actions()) {
        SCOPED_TRACE(action.name);
        long killPoints = CountKillPoints(action);
        ASSERT_GT(killPoints, 0);
        Sweep sweep = KillAtEachWrite(action, killPoints);
        // The sweep's figures, kept in the test's output.
        std::cout << "kill sweep, " << action.name << ": " << killPoints << " kill points, "
                  << sweep.undone << " left it undone, " << sweep.done << " done, " << sweep.half
                  << " half\n";
    }
}

}  // namespace
