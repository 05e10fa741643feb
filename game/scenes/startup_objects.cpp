/*
 * Builds two root objects in the scene: one carries the configuration, layer and tracking
 * components together, the other holds the SDK initializer alone.
 */
#include "game/scenes/startup_objects.h"

#include "game/services/application_config.h"
#include "game/services/ios_at_tracking.h"
#include "game/services/layers.h"
#include "game/services/sdk_initializer.h"

namespace numhop {

void AddStartUpObjects(engine::Scene& scene) {
    engine::SceneObject* config = scene.CreateObject("ApplicationConfig");
    config->AddComponent<ApplicationConfig>();
    config->AddComponent<Layers>();
    config->AddComponent<IOSATTracking>();
    scene.CreateObject("SDKInitializer")->AddComponent<SDKInitializer>();
}

}  // namespace numhop
