// The levels the player finished, in a table of their own beside the keys of prefs:
//   CREATE TABLE scores(id INTEGER PRIMARY KEY, level INTEGER NOT NULL, score INTEGER NOT NULL,
//                       played_at INTEGER NOT NULL, moves INTEGER NOT NULL,
//                       coins INTEGER NOT NULL, seconds INTEGER NOT NULL) STRICT
// One row per finished level, `id` growing in the order they were played. The player's
// board (the ten best) and the statistics are read from it.
#pragma once

#include <string>
#include <vector>

#include "engine/backends/sqlite_handles.h"
#include "engine/store.h"

namespace engine {

struct ScoreStatements {
    Statement selectAll;
    Statement insert;
};

/// Creates the table when it is missing (a save from before the board gains it in place)
/// and prepares its statements; SQLite's code. SQLITE_ERROR means the table has the wrong
/// columns, or something else bears its name: the save is then damaged.
int OpenScoresTable(sqlite3* db, ScoreStatements& out);

/// Reads every row of the save `file` in the order played; SQLite's code, SQLITE_DONE when
/// all were read. Rows that are not all whole numbers (only a table made by hand without
/// STRICT holds such) are skipped, with one log line.
int LoadScores(sqlite3_stmt* selectAll, const std::string& file, std::vector<LevelRecord>& out);

/// Adds one row; SQLite's code, SQLITE_DONE when it is written.
int InsertScore(sqlite3_stmt* insert, const LevelRecord& record);

}  // namespace engine
