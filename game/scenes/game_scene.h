// The game scene: the board of one level and its managers.
#pragma once

#include "engine/scene.h"

namespace numhop {

void BuildGameScene(engine::Scene& scene);

}  // namespace numhop
