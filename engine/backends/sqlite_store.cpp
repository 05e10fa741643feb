#include "engine/backends/sqlite_store.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT";

// Files SQLite keeps beside the database; they belong to it and must travel with it,
// or a fresh database would pick up a stale log.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

// A second copy of the game saving at the same moment is waited for, not failed.
constexpr int kWaitForOtherWriterMs = 2000;
// Once playing, saves are written between frames on the main thread: a frame waits no
// longer than this for another program's lock, and the save stays pending for later.
constexpr int kWaitWhilePlayingMs = 5;

struct Statements {
    Statement selectAll;
    Statement upsert;
    Statement remove;
    Statement begin;
    Statement commit;
    Statement rollback;
};

class SqliteStore final : public StoreBackend {
public:
    SqliteStore(Database database, std::string path, Statements prepared)
        : db(std::move(database)), file(std::move(path)), statements(std::move(prepared)) {
        sqlite3_busy_timeout(db.get(), kWaitWhilePlayingMs);
    }

    bool LoadAll(std::map<std::string, int64_t>& out) override;
    bool WriteChanges(const std::vector<StoreChange>& changes) override;
    std::string LastError() const override { return lastError; }

private:
    bool Run(sqlite3_stmt* statement);
    bool Apply(const StoreChange& change);
    bool Bind(int code);
    void RollBack();
    bool Fail();

    Database db;  // declared first so the statements are finalized before it closes
    std::string file;
    Statements statements;
    std::string lastError;
};

bool SqliteStore::Fail() {
    lastError = sqlite3_errmsg(db.get());
    return false;
}

bool SqliteStore::Run(sqlite3_stmt* statement) {
    bool done = sqlite3_step(statement) == SQLITE_DONE;
    if (!done) Fail();
    sqlite3_reset(statement);
    return done;
}

bool SqliteStore::Bind(int code) { return code == SQLITE_OK || Fail(); }

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return {};
    return {text, static_cast<size_t>(sqlite3_column_bytes(statement, column))};
}

bool SqliteStore::LoadAll(std::map<std::string, int64_t>& out) {
    sqlite3_stmt* select = statements.selectAll.get();
    int notWhole = 0;
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(select)) == SQLITE_ROW) {
        // Only a table made by hand without STRICT can hold text or reals here.
        if (sqlite3_column_type(select, 1) != SQLITE_INTEGER) {
            ++notWhole;
            continue;
        }
        out[ColumnText(select, 0)] = sqlite3_column_int64(select, 1);
    }
    bool done = code == SQLITE_DONE;
    if (!done) Fail();
    sqlite3_reset(select);
    if (notWhole > 0) {
        Log("store: " + file + " has " + std::to_string(notWhole) +
            " values that are not whole numbers; they are ignored and left in the file");
    }
    return done;
}

bool SqliteStore::Apply(const StoreChange& change) {
    sqlite3_stmt* statement = change.value ? statements.upsert.get() : statements.remove.get();
    // The key outlives the step below, so SQLite need not copy it.
    if (!Bind(sqlite3_bind_text64(statement, 1, change.key.data(), change.key.size(), SQLITE_STATIC,
                                  SQLITE_UTF8))) {
        return false;
    }
    if (change.value && !Bind(sqlite3_bind_int64(statement, 2, *change.value))) return false;
    return Run(statement);
}

void SqliteStore::RollBack() {
    if (sqlite3_get_autocommit(db.get())) return;
    sqlite3_step(statements.rollback.get());
    sqlite3_reset(statements.rollback.get());
}

bool SqliteStore::WriteChanges(const std::vector<StoreChange>& changes) {
    if (changes.empty()) return true;
    if (!Run(statements.begin.get())) return false;
    for (const StoreChange& change : changes) {
        if (!Apply(change)) {
            RollBack();
            return false;
        }
    }
    if (!Run(statements.commit.get())) {
        RollBack();
        return false;
    }
    return true;
}

// Why a file could not become a working save.
struct OpenFailure {
    bool damaged = false;  // the file itself is bad: keep it aside and start a fresh one
    std::string reason;
};

struct OpenResult {
    std::unique_ptr<StoreBackend> backend;
    OpenFailure failure;
};

bool IsDamage(int code) {
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_CANTOPEN;
}

OpenResult Failed(bool damaged, std::string reason) {
    return {nullptr, {damaged, std::move(reason)}};
}

OpenResult Failed(sqlite3* db, int code) {
    return Failed(IsDamage(code), db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
}

int Prepare(sqlite3* db, const char* sql, Statement& out) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    out.reset(raw);
    return code;
}

// Runs a fixed statement to its end, ignoring any rows it returns.
int Execute(sqlite3* db, const char* sql) {
    Statement statement;
    int code = Prepare(db, sql, statement);
    if (code != SQLITE_OK) return code;
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
    }
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

// SQLite reports a damaged page over several lines; the log wants one short line.
std::string OneLine(std::string text) {
    constexpr size_t kLongest = 160;
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
    return text;
}

std::optional<OpenResult> CheckIntegrity(sqlite3* db) {
    Statement check;
    int code = Prepare(db, "PRAGMA quick_check", check);
    if (code == SQLITE_OK) code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) return Failed(db, code);
    std::string verdict = ColumnText(check.get(), 0);
    if (verdict != "ok") return Failed(true, "it fails the integrity check: " + OneLine(verdict));
    return std::nullopt;
}

// A database that holds other things but no prefs table belongs to someone else:
// it is kept aside rather than written into.
std::optional<OpenResult> CheckPrefsTable(sqlite3* db, bool& hasTable) {
    Statement query;
    int code = Prepare(db,
                       "SELECT count(*), count(*) FILTER (WHERE type = 'table' AND name = 'prefs') "
                       "FROM sqlite_master",
                       query);
    if (code == SQLITE_OK) code = sqlite3_step(query.get());
    if (code != SQLITE_ROW) return Failed(db, code);
    bool empty = sqlite3_column_int64(query.get(), 0) == 0;
    hasTable = sqlite3_column_int64(query.get(), 1) > 0;
    if (!empty && !hasTable) return Failed(true, "it holds no prefs table");
    return std::nullopt;
}

std::optional<OpenResult> PrepareStatements(sqlite3* db, Statements& out) {
    const std::pair<Statement*, const char*> all[] = {
        {&out.selectAll, "SELECT key, value FROM prefs"},
        {&out.upsert,
         "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
         "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&out.remove, "DELETE FROM prefs WHERE key = ?1"},
        {&out.begin, "BEGIN IMMEDIATE"},
        {&out.commit, "COMMIT"},
        {&out.rollback, "ROLLBACK"},
    };
    for (const auto& [statement, sql] : all) {
        int code = Prepare(db, sql, *statement);
        // SQLITE_ERROR here means the table has the wrong columns or no unique key.
        if ((code & 0xff) == SQLITE_ERROR) {
            return Failed(true,
                          std::string("its prefs table is not usable: ") + sqlite3_errmsg(db));
        }
        if (code != SQLITE_OK) return Failed(db, code);
    }
    return std::nullopt;
}

// The file is only written once it is known to be a save of ours.
OpenResult TryOpen(const std::string& file) {
    sqlite3* raw = nullptr;
    int code =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);
    if (code != SQLITE_OK) return Failed(raw, code);
    // Closing a connection normally folds the -wal into the file and deletes it, even
    // when the file turned out to be damaged: that -wal may hold the last saved progress.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
    if (sqlite3_db_readonly(raw, "main") == 1) return Failed(false, "the file is read-only");
    sqlite3_busy_timeout(raw, kWaitForOtherWriterMs);

    if (auto failure = CheckIntegrity(raw)) return std::move(*failure);
    bool hasTable = false;
    if (auto failure = CheckPrefsTable(raw, hasTable)) return std::move(*failure);
    if (!hasTable && (code = Execute(raw, kCreateTable)) != SQLITE_OK) return Failed(raw, code);

    Statements statements;
    if (auto failure = PrepareStatements(raw, statements)) return std::move(*failure);
    for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"}) {
        if ((code = Execute(raw, pragma)) != SQLITE_OK) return Failed(raw, code);
    }
    // A save of ours: leave a single tidy file behind when the game closes.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, static_cast<int*>(nullptr));
    return {std::make_unique<SqliteStore>(std::move(db), file, std::move(statements)), {}};
}

// Why nothing can be saved in the folder, or nullopt when it can.
std::optional<std::string> FolderProblem(const std::string& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return error.message();
    if (!fs::is_directory(folder, error)) return std::string("not a folder");
    // SQLite needs to create its side files here, so owning the folder is not enough.
    std::string probe = (fs::path(folder) / ".numhop-write-test").string();
    std::FILE* written = std::fopen(probe.c_str(), "wb");
    if (!written) return std::string(std::strerror(errno));
    std::fclose(written);
    fs::remove(probe, error);
    return std::nullopt;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &local);
    return text;
}

bool NameTaken(const std::string& name) {
    std::error_code error;
    if (fs::exists(fs::symlink_status(name, error))) return true;
    for (const char* suffix : kSideFiles) {
        if (fs::exists(fs::symlink_status(name + suffix, error))) return true;
    }
    return false;
}

// Earlier kept files are never replaced: a second damage in the same second gets -1, -2 ...
std::string FreeKeptName(const std::string& file) {
    std::string base = file + ".corrupt-" + Timestamp();
    std::string name = base;
    for (int n = 1; NameTaken(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

std::error_code MoveAside(const std::string& file, const std::string& kept) {
    std::error_code error;
    fs::rename(file, kept, error);
    if (error) return error;
    for (const char* suffix : kSideFiles) {
        if (!fs::exists(fs::symlink_status(file + suffix, error))) continue;
        fs::rename(file + suffix, kept + suffix, error);
        if (error) return error;
    }
    return {};
}

const char* const kMemoryOnly =
    "this run keeps progress in memory only, use --data-dir to choose another folder";

}  // namespace

std::unique_ptr<StoreBackend> OpenSqliteStore(const std::string& folder) {
    if (folder.empty()) {
        Log(std::string("store: no save folder is known; ") + kMemoryOnly);
        return nullptr;
    }
    if (auto problem = FolderProblem(folder)) {
        Log("store: cannot write the save folder " + folder + " (" + *problem + "); " +
            kMemoryOnly);
        return nullptr;
    }

    std::string file = (fs::path(folder) / "prefs.sqlite").string();
    OpenResult opened = TryOpen(file);
    if (opened.backend) return std::move(opened.backend);
    const std::string& reason = opened.failure.reason;
    if (!opened.failure.damaged) {
        Log("store: cannot use " + file + " (" + reason + "); " + kMemoryOnly);
        return nullptr;
    }

    std::string unreadable = "store: " + file + " is not a readable save (" + reason + ")";
    std::string kept = FreeKeptName(file);
    if (std::error_code error = MoveAside(file, kept)) {
        Log(unreadable + " and could not be kept aside (" + error.message() +
            "); it is left as it is and " + kMemoryOnly);
        return nullptr;
    }
    OpenResult fresh = TryOpen(file);
    if (!fresh.backend) {
        Log(unreadable + "; kept as " + kept + ", but no fresh save could be made (" +
            fresh.failure.reason + "); " + kMemoryOnly);
        return nullptr;
    }
    Log(unreadable + "; kept as " + kept + ", starting fresh");
    return std::move(fresh.backend);
}

}  // namespace engine
