/*
 * Keeps one holder across scene loads; a later one takes the slot only once it is stale.
 */
#include "game/services/sdk_initializer.h"

#include "engine/engine.h"

namespace numhop {

void SDKInitializer::Awake() {
    if (!instance.IsValid()) {
        engine::Scenes().DontDestroyOnLoad(*Owner());
        instance = this;
        return;
    }
    if (instance != this) engine::Destroy(Owner());
}

}  // namespace numhop
