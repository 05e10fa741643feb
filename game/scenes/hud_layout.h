// The HUD of the main scene: scores, currencies, the upgrade panel, the tutorial hand, the
// win and settings panels, and the black cover of scene changes.
#pragma once

#include "engine/scene.h"

namespace numhop {

class UIManager;

UIManager* BuildHud(engine::Scene& scene);

}  // namespace numhop
