// The start-up objects of the main scene: the frame rate, the layer names, the tracking
// consent and the publisher SDK's holder.
#pragma once

#include "engine/scene.h"

namespace numhop {

/// Adds them as root objects of `scene`.
void AddStartUpObjects(engine::Scene& scene);

}  // namespace numhop
