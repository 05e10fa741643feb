// The slab under each card: a rounded square whose top edge is bevelled, so the light
// catches a soft rim round the card rather than a hard corner.
#pragma once

#include "engine/mesh.h"

namespace numhop {

/// Side `side`, corners of `radius` in `cornerSegments` steps, from y = -thickness up to
/// y = 0; the top face is inset by `bevel`, and a sloped band joins it to the walls.
/// A closed solid wound outward, with flat normals.
engine::Mesh BuildBevelledTile(float side, float radius, int cornerSegments, float thickness,
                               float bevel);

}  // namespace numhop
