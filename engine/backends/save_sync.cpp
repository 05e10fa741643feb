#include "engine/backends/save_sync.h"

namespace engine {

// SQLite's commit already put the change on disk.
void AfterSaveWritten() {}

}  // namespace engine
