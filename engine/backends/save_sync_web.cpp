#include <emscripten.h>

#include "engine/backends/save_sync.h"

namespace engine {

// The page's script copies the save folder to IndexedDB, one copy at a time; a write while
// one is under way is copied after it.
void AfterSaveWritten() {
    EM_ASM({
        if (Module["numhopSyncSave"]) Module["numhopSyncSave"]();
    });
}

}  // namespace engine
