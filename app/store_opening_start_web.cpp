#include "app/store_opening.h"

namespace app {

// No threads in the browser: std::async would wait for a thread that never comes.
std::function<OpenedStore()> StartOpeningStore(const engine::SaveFolder& folder) {
    auto opened = std::make_shared<OpenedStore>(OpenStore(folder));
    return [opened] { return std::move(*opened); };
}

}  // namespace app
