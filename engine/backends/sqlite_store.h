// Saves the Store in <folder>/prefs.sqlite, one row per key:
//   CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT
#pragma once

#include <memory>
#include <string>

#include "engine/store.h"

namespace engine {

/// Opens (or creates) <folder>/prefs.sqlite. A damaged or foreign file is kept
/// aside under a timestamped name and a fresh save is started. Returns nullptr,
/// after one log line, when nothing in the folder can be written: the caller then
/// runs with a memory-only Store.
std::unique_ptr<StoreBackend> OpenSqliteStore(const std::string& folder);

}  // namespace engine
