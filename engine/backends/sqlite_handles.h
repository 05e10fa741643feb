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

/// Compiles `sql` into `out` (empty on failure); SQLite's result code.
inline int Prepare(sqlite3* db, const char* sql, Statement& out) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    out.reset(raw);
    return code;
}

}  // namespace engine
