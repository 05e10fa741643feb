/*
 * Runs OpenStore on its own thread; the future is shared because std::function needs a callable it
 * can copy.
 */
#include <future>

#include "app/store_opening.h"

namespace app {

std::function<OpenedStore()> StartOpeningStore(const engine::SaveFolder& folder) {
    auto opening = std::make_shared<std::future<OpenedStore>>(
        std::async(std::launch::async, OpenStore, folder));
    return [opening] { return opening->get(); };
}

}  // namespace app
