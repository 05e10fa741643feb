#include "engine/backends/sqlite_backup.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/backends/kept_aside.h"
#include "engine/backends/sqlite_handles.h"
#include "engine/log.h"
#include "engine/own_file.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// The game is the only writer (it holds the folder's lock), but SQLite may still be
// finishing a checkpoint of the save's log.
constexpr int kWaitForSaveMs = 2000;

Database OpenDatabase(const std::string& file, int flags, std::string& error) {
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    Database db(raw);
    if (code == SQLITE_OK) {
        TreatAsData(raw);
        sqlite3_busy_timeout(raw, kWaitForSaveMs);
        return db;
    }
    error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code);
    return nullptr;
}

// The first column of the first row of `sql`, or nullopt with the reason.
std::optional<std::string> QueryText(sqlite3* db, const char* sql, std::string& error) {
    Statement statement;
    int code = Prepare(db, sql, statement);
    if (code == SQLITE_OK) code = sqlite3_step(statement.get());
    if (code != SQLITE_ROW) {
        error = sqlite3_errmsg(db);
        return std::nullopt;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    return std::string(text ? text : "");
}

// The rows of a save that passes the quick check and has a prefs table of keys and values.
std::optional<int64_t> CountSavedRows(sqlite3* db, std::string& error) {
    std::optional<std::string> verdict = QueryText(db, "PRAGMA quick_check", error);
    if (!verdict) return std::nullopt;
    if (*verdict != "ok") {
        error = "it fails the integrity check";
        return std::nullopt;
    }
    std::optional<std::string> rows = QueryText(
        db, "SELECT count(*) FROM prefs WHERE key IS NOT NULL AND value IS NOT NULL", error);
    if (!rows) return std::nullopt;
    return std::stoll(*rows);
}

bool Execute(sqlite3* db, const char* sql, std::string& error) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    error = sqlite3_errmsg(db);
    return false;
}

bool CopyDatabase(sqlite3* source, sqlite3* copy, std::string& error) {
    // The copy is thrown away if anything fails, so it needs no journal while written.
    if (!Execute(copy, "PRAGMA journal_mode=OFF", error)) return false;
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
    if (!backup) {
        error = sqlite3_errmsg(copy);
        return false;
    }
    int code = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (code != SQLITE_DONE) {
        error = sqlite3_errstr(code);
        return false;
    }
    // The save's write-ahead mode comes along with its first page; the backup is to be one
    // file that reads alone.
    return Execute(copy, "PRAGMA journal_mode=DELETE", error);
}

// Removes a file of the folder, or a link in its place (never what the link names).
void RemoveQuietly(const std::string& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
    fs::remove(file + "-journal", ignored);
}

// An empty file of this user's alone, for SQLite to write a database into: it takes the
// permissions of a file that is there.
void MakeForThisUserAlone(const std::string& file) {
    OwnFile made = OpenOwnFile(file, O_RDWR | O_EXCL);
    if (made.fd >= 0) close(made.fd);
}

// The backup is the folder's own file, not a link to one elsewhere.
bool IsOwnRegularFile(const std::string& file) {
    std::error_code error;
    return fs::is_regular_file(fs::symlink_status(file, error));
}

class BackedUpSave final : public StoreBackend {
public:
    BackedUpSave(std::unique_ptr<StoreBackend> save, std::string file)
        : save(std::move(save)), file(std::move(file)) {}
    BackedUpSave(const BackedUpSave&) = delete;
    BackedUpSave& operator=(const BackedUpSave&) = delete;

    // The save closes first, so its log is folded into the file the backup copies.
    ~BackedUpSave() override {
        save.reset();
        RefreshBackup(file);
    }

    bool LoadAll(std::map<std::string, int64_t>& out) override { return save->LoadAll(out); }
    bool WriteChanges(const std::vector<StoreChange>& changes) override {
        return save->WriteChanges(changes);
    }
    bool LoadLevels(std::vector<LevelRecord>& out) override { return save->LoadLevels(out); }
    bool WriteSave(const std::vector<StoreChange>& changes,
                   const std::vector<LevelRecord>& newLevels) override {
        return save->WriteSave(changes, newLevels);
    }
    std::string LastError() const override { return save->LastError(); }

private:
    std::unique_ptr<StoreBackend> save;
    std::string file;
};

}  // namespace

std::string BackupPathFor(const std::string& file) { return file + ".backup"; }

bool WriteBackup(const std::string& file, std::string& error) {
    Database source = OpenDatabase(file, SQLITE_OPEN_READWRITE, error);
    if (!source) return false;
    if (!CountSavedRows(source.get(), error)) {
        error = "the save itself is not sound: " + error;
        return false;
    }
    const std::string backup = BackupPathFor(file);
    const std::string part = backup + ".part";
    RemoveQuietly(part);
    MakeForThisUserAlone(part);
    Database copy = OpenDatabase(part, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
    bool copied = copy && CopyDatabase(source.get(), copy.get(), error);
    copy.reset();
    if (!copied) {
        RemoveQuietly(part);
        return false;
    }
    std::error_code renamed;
    fs::rename(part, backup, renamed);
    if (!renamed) return true;
    error = renamed.message();
    RemoveQuietly(part);
    return false;
}

void RefreshBackup(const std::string& file) {
    std::string error;
    if (WriteBackup(file, error)) return;
    Log("store: could not write the backup " + BackupPathFor(file) + " (" + error +
        "); the save itself is fine, but an older backup (or none) would stand in for it if "
        "it were damaged: free some disk space or check the folder's permissions");
}

std::optional<int64_t> CountBackupRows(const std::string& file, std::string& error) {
    error.clear();
    const std::string backup = BackupPathFor(file);
    std::error_code ignored;
    if (!fs::exists(fs::symlink_status(backup, ignored))) return std::nullopt;
    if (!IsOwnRegularFile(backup)) {
        error = "it is not a regular file";
        return std::nullopt;
    }
    Database db = OpenDatabase(backup, SQLITE_OPEN_READONLY, error);
    if (!db) return std::nullopt;
    return CountSavedRows(db.get(), error);
}

std::string BackupWrittenAt(const std::string& file) {
    std::error_code error;
    auto written = fs::last_write_time(BackupPathFor(file), error);
    if (error) return "an earlier run";
#ifdef __EMSCRIPTEN__
    // The browser build's libc++ 13 has no file_clock::to_sys; its file clock counts from
    // the system clock's epoch.
    auto sinceEpoch =
        std::chrono::duration_cast<std::chrono::system_clock::duration>(written.time_since_epoch());
    std::time_t seconds =
        std::chrono::system_clock::to_time_t(std::chrono::system_clock::time_point(sinceEpoch));
#else
    std::time_t seconds =
        std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
#endif
    return LocalTime(seconds, "%Y-%m-%d %H:%M");
}

bool RestoreBackup(const std::string& file, std::string& error) {
    // Copied under another name first, so a copy cut short never passes for the save.
    const std::string part = file + ".restoring";
    if (!IsOwnRegularFile(BackupPathFor(file))) {
        error = "it is not a regular file";
        return false;
    }
    RemoveQuietly(part);  // whatever lay there, a link included, is not written through
    std::error_code failure;
    fs::copy_file(BackupPathFor(file), part, fs::copy_options::none, failure);
    if (!failure) fs::rename(part, file, failure);
    if (!failure) return true;
    error = failure.message();
    RemoveQuietly(part);
    return false;
}

std::unique_ptr<StoreBackend> BackUpWhenClosed(std::unique_ptr<StoreBackend> save,
                                               const std::string& file) {
    return std::make_unique<BackedUpSave>(std::move(save), file);
}

}  // namespace engine
