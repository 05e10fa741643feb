// The main scene: the camera and the managers that live the whole run.
#pragma once

#include "engine/scene.h"

namespace numhop {

void BuildMainScene(engine::Scene& scene);

}  // namespace numhop
