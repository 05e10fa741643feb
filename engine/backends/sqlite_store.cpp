#include "engine/backends/sqlite_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/backends/kept_aside.h"
#include "engine/backends/save_folder.h"
#include "engine/backends/save_sync.h"
#include "engine/backends/sqlite_backup.h"
#include "engine/backends/sqlite_handles.h"
#include "engine/backends/sqlite_scores.h"
#include "engine/log.h"
#include "engine/own_file.h"
#include "engine/stop_request.h"
#include "engine/time.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT";

// A second copy of the game saving at the same moment is waited for, not failed.
constexpr int kWaitForOtherWriterMs = 2000;
// Reading a save of ours takes milliseconds; a hostile file is given up on after this.
constexpr double kOpenBudgetSeconds = 3.0;
// How many of SQLite's virtual machine steps pass between two looks at the time.
constexpr int kStepsBetweenTimeChecks = 10000;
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
    ScoreStatements scores;
};

class SqliteStore final : public StoreBackend {
public:
    SqliteStore(Database database, std::string path, Statements prepared)
        : db(std::move(database)), file(std::move(path)), statements(std::move(prepared)) {
        sqlite3_busy_timeout(db.get(), kWaitWhilePlayingMs);
    }

    bool LoadAll(std::map<std::string, int64_t>& out) override;
    bool WriteChanges(const std::vector<StoreChange>& changes) override {
        return WriteSave(changes, {});
    }
    bool LoadLevels(std::vector<LevelRecord>& out) override;
    bool WriteSave(const std::vector<StoreChange>& changes,
                   const std::vector<LevelRecord>& newLevels) override;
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

bool SqliteStore::LoadLevels(std::vector<LevelRecord>& out) {
    return LoadScores(statements.scores.selectAll.get(), file, out) == SQLITE_DONE || Fail();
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

bool SqliteStore::WriteSave(const std::vector<StoreChange>& changes,
                            const std::vector<LevelRecord>& newLevels) {
    if (changes.empty() && newLevels.empty()) return true;
    if (!Run(statements.begin.get())) return false;
    for (const StoreChange& change : changes) {
        if (!Apply(change)) {
            RollBack();
            return false;
        }
    }
    for (const LevelRecord& record : newLevels) {
        if (InsertScore(statements.scores.insert.get(), record) != SQLITE_DONE) {
            Fail();
            RollBack();
            return false;
        }
    }
    if (!Run(statements.commit.get())) {
        RollBack();
        return false;
    }
    AfterSaveWritten();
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

// What SQLite answers about a file that cannot serve as this save, as opposed to the disk,
// the memory or another program being in the way. SQLITE_ERROR while reading a file's
// schema means it is unreadable to us (an unsupported format, a schema it cannot parse);
// SQLITE_INTERRUPT, that reading it ran past its time.
bool IsDamage(int code) {
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_CANTOPEN ||
           code == SQLITE_ERROR || code == SQLITE_FORMAT || code == SQLITE_SCHEMA ||
           code == SQLITE_INTERRUPT;
}

OpenResult Failed(bool damaged, std::string reason) {
    return {nullptr, {damaged, std::move(reason)}};
}

OpenResult Failed(sqlite3* db, int code) {
    // Cut short because the game is ending: nothing is known of the file, so it is left be.
    if ((code & 0xff) == SQLITE_INTERRUPT && StopRequested())
        return Failed(false, "the game was asked to end while reading it");
    return Failed(IsDamage(code), db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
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

// A save holds the game's two tables, their indexes and nothing else: a database with other
// things in it (someone else's, or one given triggers or views) is kept aside rather than
// written into.
std::optional<OpenResult> CheckSchema(sqlite3* db, bool& hasTable) {
    Statement query;
    int code =
        Prepare(db,
                "SELECT count(*), count(*) FILTER (WHERE type = 'table' AND name = 'prefs'), "
                "group_concat(CASE WHEN NOT (type IN ('table', 'index') AND "
                "tbl_name IN ('prefs', 'scores', 'sqlite_sequence', 'sqlite_stat1')) "
                "THEN type || ' ' || quote(name) END, ', ') FROM sqlite_master",
                query);
    if (code == SQLITE_OK) code = sqlite3_step(query.get());
    if (code != SQLITE_ROW) return Failed(db, code);
    bool empty = sqlite3_column_int64(query.get(), 0) == 0;
    hasTable = sqlite3_column_int64(query.get(), 1) > 0;
    std::string foreign = ColumnText(query.get(), 2);
    if (!foreign.empty()) return Failed(true, "it holds more than a save: " + OneLine(foreign));
    if (!empty && !hasTable) return Failed(true, "it holds no prefs table");
    return std::nullopt;
}

// A header may name a write version SQLite does not know, which makes it refuse every write
// to a file the player may well write: such a file cannot serve as a save. SQLite knows it
// once it has read the header; a file it may not write was told apart before.
std::optional<OpenResult> CheckWritable(sqlite3* db) {
    if (sqlite3_db_readonly(db, "main") != 1) return std::nullopt;
    return Failed(true, "its header refuses every write");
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
    int code = OpenScoresTable(db, out.scores);
    if ((code & 0xff) == SQLITE_ERROR)
        return Failed(true, std::string("its scores table is not usable: ") + sqlite3_errmsg(db));
    if (code != SQLITE_OK) return Failed(db, code);
    return std::nullopt;
}

// SQLite's progress handler: non-zero interrupts the statement. The game asked to end
// (SIGTERM) does not wait for a slow file either.
int PastTime(void* until) {
    return StopRequested() || ClockSeconds() > *static_cast<double*>(until) ? 1 : 0;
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
    TreatAsData(raw);
    if (sqlite3_db_readonly(raw, "main") == 1) return Failed(false, "the file is read-only");
    sqlite3_busy_timeout(raw, kWaitForOtherWriterMs);
    // Only the reading below can meet the file's own content at its worst; once it passed,
    // the game runs its own statements on its own tables.
    double until = ClockSeconds() + kOpenBudgetSeconds;
    sqlite3_progress_handler(raw, kStepsBetweenTimeChecks, PastTime, &until);

    if (auto failure = CheckIntegrity(raw)) return std::move(*failure);
    bool hasTable = false;
    if (auto failure = CheckSchema(raw, hasTable)) return std::move(*failure);
    if (auto failure = CheckWritable(raw)) return std::move(*failure);
    sqlite3_progress_handler(raw, 0, nullptr, nullptr);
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

// A save of ours is never an empty file once made, since its table is written at once: an
// empty one with no write-ahead log beside it has lost what it held.
bool IsEmptyFile(const std::string& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error) || fs::file_size(file, error) != 0) return false;
    uintmax_t logSize = fs::file_size(file + "-wal", error);
    return error || logSize == 0;
}

// A file this user may not read is no damaged save: SQLite would call it one it cannot
// open, and the backup would then take the place of progress that may be fine.
std::optional<std::string> ReadProblem(const std::string& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return std::nullopt;
    std::FILE* opened = std::fopen(file.c_str(), "rb");
    if (!opened) return std::string(std::strerror(errno));
    std::fclose(opened);
    return std::nullopt;
}

// SQLite's own files beside the save. A link, a folder or a pipe in their place would make a
// sound save look damaged (and its backup replace it), or write elsewhere.
std::optional<std::string> SideFileProblem(const std::string& file) {
    for (const char* suffix : SQLITE_SIDE_FILES) {
        std::error_code error;
        fs::file_status status = fs::symlink_status(file + suffix, error);
        if (!error && fs::exists(status) && !fs::is_regular_file(status))
            return file + suffix + " is not a regular file; move it away to play on this save";
    }
    return std::nullopt;
}

// True when other users of this machine can read `file`: it lets them, and so does its
// folder (a folder of the player's alone shuts them out whatever the file says).
bool OthersCanRead(const std::string& file) {
    struct stat info {
    }, folder{};
    std::string parent = fs::path(file).parent_path().string();
    return stat(file.c_str(), &info) == 0 && (info.st_mode & 0044) != 0 &&
           stat(parent.empty() ? "." : parent.c_str(), &folder) == 0 &&
           (folder.st_mode & 0011) != 0;
}

// A new save is this user's alone, and so are SQLite's side files, which take its
// permissions. A save that is there already keeps the ones the player gave it. True when
// the (empty) file was made here.
bool MakeSaveForThisUserAlone(const std::string& file) {
    std::error_code error;
    if (fs::exists(fs::symlink_status(file, error))) {
        if (OthersCanRead(file))
            LogInfo("store: " + file +
                    " can be read by other users of this machine; "
                    "chmod 700 on its folder keeps it yours");
        return false;
    }
    OwnFile made = OpenOwnFile(file, O_RDWR | O_EXCL);
    if (made.fd < 0) return false;
    close(made.fd);
    return true;
}

// The very first run writes its backup only once its save opened: an empty save with no
// backup beside it is a first run cut short (or one on a full disk), not a lost save.
bool IsFirstRunCutShort(const std::string& file) {
    std::error_code error;
    return !fs::exists(fs::symlink_status(BackupPathFor(file), error));
}

#ifdef __EMSCRIPTEN__
// In the browser the save folder is the page's storage, which only the browser's settings
// can give.
const char* const kMemoryOnly =
    "this run keeps progress in memory only, allow the page to keep data to keep it";
const char* const kKeepElsewhere = "\nAllow this page to keep data\nin the browser to keep it.";
#else
const char* const kMemoryOnly =
    "this run keeps progress in memory only, use --data-dir to choose another folder";
const char* const kKeepElsewhere =
    "\nStart the game with --data-dir FOLDER\nto keep it in another folder.";
#endif

// `problem` is the log line without its subsystem; the player reads it too.
std::unique_ptr<StoreBackend> MemoryOnly(const std::string& problem,
                                         std::vector<std::string>& notices) {
    Log("store: " + problem + "; " + kMemoryOnly);
    notices.push_back("Progress will not be kept after this run:\n" + problem + kKeepElsewhere);
    return nullptr;
}

// What the player reads after a damaged or empty save was kept aside: what happened and what
// became of it, in short lines. The kept file's name, too long for the panel of a small
// window, is in the log line beside it.
std::string KeptAsideNotice(bool empty, const std::string& outcome) {
    return std::string(empty ? "Your save was empty." : "Your save could not be read.") + "\n" +
           outcome + "\nThe old file is kept beside it;\nnumhop.log names it.";
}

// Puts the backup back in place of a damaged save that was kept aside. Null, with a
// fresh start to follow, when the backup holds nothing or cannot be used; a damaged
// backup is kept aside too.
std::unique_ptr<StoreBackend> OpenBackup(const std::string& file, std::string& backupNote) {
    std::string error;
    std::optional<int64_t> rows = CountBackupRows(file, error);
    if (!rows && !error.empty()) {
        std::error_code moved;
        std::string kept = KeepAside(BackupPathFor(file), moved);
        backupNote = " and its backup is damaged too (" + error + ", " +
                     (moved ? "left as it is" : "moved to " + kept) + ")";
        return nullptr;
    }
    // An empty backup would bring back nothing a fresh start does not.
    if (!rows || *rows == 0) return nullptr;
    if (!RestoreBackup(file, error)) {
        backupNote = " and its backup could not be put back (" + error + ")";
        return nullptr;
    }
    OpenResult restored = TryOpen(file);
    if (restored.backend) return std::move(restored.backend);
    backupNote = " and its backup could not be opened (" + restored.failure.reason + ")";
    std::error_code ignored;
    fs::remove(file, ignored);  // a copy: the backup itself stays
    return nullptr;
}

// The damaged or empty file is kept aside, never deleted; then the backup is put back, or
// else a fresh save starts.
std::unique_ptr<StoreBackend> ReplaceDamagedSave(const std::string& file,
                                                 const OpenFailure& failure, bool empty,
                                                 std::vector<std::string>& notices) {
    std::string unreadable = file + " is not a readable save (" + failure.reason + ")";
    std::error_code moved;
    std::string kept = KeepAside(file, moved);
    if (moved) {
        return MemoryOnly(unreadable + " and could not be kept aside (" + moved.message() +
                              "); it is left as it is",
                          notices);
    }
    std::string backupNote;
    std::string backupTime = BackupWrittenAt(file);
    if (std::unique_ptr<StoreBackend> restored = OpenBackup(file, backupNote)) {
        Log("store: " + unreadable + "; kept as " + kept + ", restored the backup of " +
            backupTime);
        notices.push_back(KeptAsideNotice(
            empty, "Its backup was put back: progress is\nas it was on " + backupTime + "."));
        return BackUpWhenClosed(std::move(restored), file);
    }
    OpenResult fresh = TryOpen(file);
    if (!fresh.backend) {
        return MemoryOnly(unreadable + backupNote + "; kept as " + kept +
                              ", but no fresh save could be made (" + fresh.failure.reason + ")",
                          notices);
    }
    Log("store: " + unreadable + backupNote + "; kept as " + kept + ", starting fresh");
    notices.push_back(KeptAsideNotice(empty, "No backup can replace it:\na new game has started."));
    return BackUpWhenClosed(std::move(fresh.backend), file);
}

}  // namespace

std::unique_ptr<StoreBackend> OpenSqliteStore(const SaveFolder& folder,
                                              std::vector<std::string>& notices) {
    if (folder.path.empty())
        return MemoryOnly("no save folder is known (" + folder.whyNone + ")", notices);
    if (auto problem = SaveFolderProblem(folder.path))
        return MemoryOnly("cannot write the save folder " + folder.path + " (" + *problem + ")",
                          notices);

    std::string file = (fs::path(folder.path) / SAVE_FILE_NAME).string();
    if (auto problem = SideFileProblem(file)) return MemoryOnly(*problem, notices);
    bool made = MakeSaveForThisUserAlone(file);
    if (auto problem = ReadProblem(file))
        return MemoryOnly("cannot use " + file + " (" + *problem + ")", notices);
    if (!made && IsEmptyFile(file)) {
        if (!IsFirstRunCutShort(file))
            return ReplaceDamagedSave(file, {true, "the file is empty"}, true, notices);
        LogInfo("store: " + file +
                " is empty and has no backup: a first run that did not "
                "finish; a new game starts");
    }
    OpenResult opened = TryOpen(file);
    if (opened.failure.damaged) return ReplaceDamagedSave(file, opened.failure, false, notices);
    if (!opened.backend)
        return MemoryOnly("cannot use " + file + " (" + opened.failure.reason + ")", notices);

    // A clean start: what was just read is known good, and becomes the backup.
    RefreshBackup(file);
    return BackUpWhenClosed(std::move(opened.backend), file);
}

std::unique_ptr<StoreBackend> OpenSqliteStore(const std::string& folder) {
    std::vector<std::string> notices;
    return OpenSqliteStore(SaveFolder{.path = folder, .whyNone = "none was given"}, notices);
}

}  // namespace engine
