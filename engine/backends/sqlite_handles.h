// SQLite's connection and statement in RAII wrappers, shared by the save, its scores and its
// backup.
#pragma once

#include <sqlite3.h>

#include <memory>

namespace engine {

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

/// A save may come from anyone (a player sends theirs with a fault): its file is data, never
/// code. Its triggers and views do not run, its schema cannot be written to by hand, and
/// functions with side effects are not called from it.
inline void TreatAsData(sqlite3* db) {
    int* unused = nullptr;
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, unused);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, unused);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, unused);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, unused);
}

/// Compiles `sql` into `out` (empty on failure); SQLite's result code.
inline int Prepare(sqlite3* db, const char* sql, Statement& out) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    out.reset(raw);
    return code;
}

}  // namespace engine
