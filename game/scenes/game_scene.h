// The game scene: the board of one level and its managers.
//
// The nine cells lie on the ground (y = 0), CELL_SPACING apart; column X runs along world
// x, row Y along world z, row 0 farthest from the camera. Board order, which breaks ties,
// is row by row: (0,0) (1,0) (2,0) (0,1) (1,1) (2,1) (0,2) (1,2) (2,2).
#pragma once

#include <glm/glm.hpp>

#include "engine/scene.h"

namespace numhop {

/// World units between the centres of two neighbouring cells: a hop takes one frame per
/// point of its arc (about 0.23 s at 60 frames a second; its 5.6 units at 35 a second would
/// take 0.16 s), and a slide at 30 units a second 0.17 s, so the line has settled by the
/// time the number lands again.
constexpr float CELL_SPACING = 5.0f;
/// Cells and the player's number are scaled so that a three-slot card fits on a tile.
constexpr float CELL_SCALE = 0.42f;

/// World position of the centre of cell (x, y).
glm::vec3 CellPosition(int x, int y);
void BuildGameScene(engine::Scene& scene);

}  // namespace numhop
