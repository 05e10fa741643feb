// One backup of the save, "prefs.sqlite.backup" beside it, written with SQLite's online
// backup after each clean start and when the game closes, and put back when the save
// itself turns out damaged or empty.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/store.h"

namespace engine {

/// "<file>.backup".
std::string BackupPathFor(const std::string& file);

/// Copies the save `file` into its backup, whole or not at all: the copy is made under a
/// temporary name and then takes the old backup's place. A save that fails its check is
/// never copied. False, with the reason in `error`, when no new backup was made; the old
/// one is then left as it was.
bool WriteBackup(const std::string& file, std::string& error);

/// WriteBackup, with one log line when no new backup could be made.
void RefreshBackup(const std::string& file);

/// The rows in the backup of `file` when it is a sound save of ours; nullopt when there is
/// no backup (`error` empty) or it is damaged (`error` says why).
std::optional<int64_t> CountBackupRows(const std::string& file, std::string& error);

/// When the backup of `file` was written, in local time ("2026-12-23 09:58").
std::string BackupWrittenAt(const std::string& file);

/// Puts a copy of the backup at `file`, which must not exist; the backup stays.
bool RestoreBackup(const std::string& file, std::string& error);

/// Wraps an open save so that, once it is closed, its backup is written from the file.
std::unique_ptr<StoreBackend> BackUpWhenClosed(std::unique_ptr<StoreBackend> save,
                                               const std::string& file);

}  // namespace engine
