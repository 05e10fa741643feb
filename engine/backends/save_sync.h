// What must follow a write to the save for it to last. On the desktop the file is on disk
// once SQLite commits; in the browser the files live in memory and are copied to the
// browser's storage (IndexedDB) after each write.
#pragma once

namespace engine {

/// Called after each write that reached the save's file.
void AfterSaveWritten();

}  // namespace engine
