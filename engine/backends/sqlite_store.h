// Saves the Store in <folder>/prefs.sqlite, one row per key:
//   CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT
// the finished levels in a table of their own (engine/backends/sqlite_scores.h), and one
// backup beside it, prefs.sqlite.backup (engine/backends/sqlite_backup.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/backends/save_folder.h"
#include "engine/store.h"

namespace engine {

/// Opens (or creates) <folder>/prefs.sqlite. A damaged, foreign or empty file is kept
/// aside under a timestamped name, and its backup is put back when it holds progress, or
/// else a fresh save is started. Returns nullptr, after one log line, when nothing in the
/// folder can be written: the caller then runs with a memory-only Store. Whatever the
/// player must know of this (progress restored, lost, or not kept) is also added to
/// `notices`, a few short lines each, for the game to show.
std::unique_ptr<StoreBackend> OpenSqliteStore(const SaveFolder& folder,
                                              std::vector<std::string>& notices);

/// The same for a folder known by its path alone; the notices go to the log only.
std::unique_ptr<StoreBackend> OpenSqliteStore(const std::string& folder);

}  // namespace engine
