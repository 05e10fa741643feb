// Opening the save as the game starts, beside the other start-up work where the build can.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/save_folder.h"
#include "engine/store.h"

namespace app {

/// The store, and what opening it has to tell the player.
struct OpenedStore {
    std::unique_ptr<engine::Store> store;
    std::vector<std::string> notices;
};

/// Opens (or on a first run makes) the save in `folder`; a memory-only store when it
/// cannot be used, with the notices that say so.
OpenedStore OpenStore(const engine::SaveFolder& folder);

/// Starts OpenStore; the function returned waits for it and hands the store over, once.
/// The desktop opens it on a thread of its own while the display connects; the browser,
/// which runs the game on one thread, opens it at once.
std::function<OpenedStore()> StartOpeningStore(const engine::SaveFolder& folder);

}  // namespace app
