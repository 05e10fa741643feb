/*
 * Sets the engine's target frame rate to 60 on waking.
 */
#include "game/services/application_config.h"

#include "engine/time.h"

namespace numhop {

void ApplicationConfig::Awake() { engine::GameTime().targetFrameRate = TARGET_FRAME_RATE; }

}  // namespace numhop
