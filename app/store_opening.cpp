/*
 * Opens the SQLite backend, which may add notices for the player, then moves it into the store
 * that owns it.
 */
#include "app/store_opening.h"

#include "engine/backends/sqlite_store.h"

namespace app {

OpenedStore OpenStore(const engine::SaveFolder& folder) {
    OpenedStore opened;
    std::unique_ptr<engine::StoreBackend> backend = engine::OpenSqliteStore(folder, opened.notices);
    opened.store = std::make_unique<engine::Store>(std::move(backend));
    return opened;
}

}  // namespace app
