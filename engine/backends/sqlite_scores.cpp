/*
 * Keeps finished levels in the scores table through two statements compiled once and reused for
 * the life of the connection. OpenScoresTable has to succeed first, since LoadScores and
 * InsertScore step the statements it fills. All three hand back SQLite's own code, leaving the
 * error text and any rollback to the store that calls them.
 */
#include "engine/backends/sqlite_scores.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/log.h"

namespace engine {

namespace {

constexpr const char* kCreateScoresTable =
    "CREATE TABLE IF NOT EXISTS scores("
    "id INTEGER PRIMARY KEY, level INTEGER NOT NULL, score INTEGER NOT NULL, "
    "played_at INTEGER NOT NULL, moves INTEGER NOT NULL, coins INTEGER NOT NULL, "
    "seconds INTEGER NOT NULL) STRICT";

// The SELECT, the INSERT and the values array share one order, so a new column must take the same
// place in each.
constexpr int kColumns = 6;  // after the id

// As the keys are: a hand-edited value past the range reads as its nearest end.
int32_t Int32Column(sqlite3_stmt* statement, int column) {
    // Clamping happens in 64 bits, before the cast: 3000000000 reads as 2147483647 instead of
    // wrapping to a negative number.
    constexpr int64_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int64_t highest = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(
        std::clamp<int64_t>(sqlite3_column_int64(statement, column), lowest, highest));
}

}  // namespace

int OpenScoresTable(sqlite3* db, ScoreStatements& out) {
    // An existing table is left alone whatever its columns; a mismatch surfaces when the
    // statements below are prepared.
    int code = sqlite3_exec(db, kCreateScoresTable, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return code;
    const std::pair<Statement*, const char*> all[] = {
        {&out.selectAll,
         "SELECT level, score, played_at, moves, coins, seconds FROM scores ORDER BY id"},
        {&out.insert,
         "INSERT INTO scores(level, score, played_at, moves, coins, seconds) "
         "VALUES(?1, ?2, ?3, ?4, ?5, ?6)"},
    };
    for (const auto& [statement, sql] : all) {
        int code = Prepare(db, sql, *statement);
        if (code != SQLITE_OK) return code;
    }
    return SQLITE_OK;
}

int LoadScores(sqlite3_stmt* selectAll, const std::string& file, std::vector<LevelRecord>& out) {
    out.clear();
    int notWhole = 0;
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(selectAll)) == SQLITE_ROW) {
        bool whole = true;
        // Types are checked before any value is read, because SQLite would quietly convert text
        // such as "abc" to 0.
        for (int column = 0; column < kColumns; ++column)
            whole = whole && sqlite3_column_type(selectAll, column) == SQLITE_INTEGER;
        if (!whole) {
            ++notWhole;
            continue;
        }
        out.push_back({.level = Int32Column(selectAll, 0),
                       .score = Int32Column(selectAll, 1),
                       .playedAt = sqlite3_column_int64(selectAll, 2),
                       .moves = Int32Column(selectAll, 3),
                       .coins = Int32Column(selectAll, 4),
                       .seconds = Int32Column(selectAll, 5)});
    }
    // Ends the read, which would otherwise stay open after an error; `code` still holds the step's
    // result.
    sqlite3_reset(selectAll);
    if (notWhole > 0) {
        Log("store: " + file + " has " + std::to_string(notWhole) +
            " scores that are not whole numbers; they are ignored and left in the file");
    }
    return code;
}

// WriteSave calls this between BEGIN and COMMIT, so a row lasts only if the whole save commits.
int InsertScore(sqlite3_stmt* insert, const LevelRecord& record) {
    const int64_t values[kColumns] = {record.level, record.score, record.playedAt,
                                      record.moves, record.coins, record.seconds};
    for (int column = 0; column < kColumns; ++column) {
        // Parameters count from 1: values[0], the level, goes to ?1.
        int code = sqlite3_bind_int64(insert, column + 1, values[column]);
        if (code != SQLITE_OK) return code;
    }
    int code = sqlite3_step(insert);
    sqlite3_reset(insert);
    return code;
}

}  // namespace engine
