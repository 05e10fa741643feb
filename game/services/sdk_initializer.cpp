#include "game/services/sdk_initializer.h"

#include "engine/engine.h"

namespace numhop {

void SDKInitializer::Awake() {
    if (!instance.IsValid()) {
        // The holder has to outlive every scene change. The engine cannot yet keep an object
        // across the unloading of its scene, so the holder lives in the main scene, which
        // stays loaded for the whole run.
        instance = this;
        return;
    }
    if (instance != this) engine::Destroy(Owner());
}

}  // namespace numhop
