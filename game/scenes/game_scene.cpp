#include "game/scenes/game_scene.h"

namespace numhop {

void BuildGameScene(engine::Scene& scene) { scene.CreateObject("Board"); }

}  // namespace numhop
