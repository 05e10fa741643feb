// The meshes the game's scenes name, built at start-up so that no binary assets are
// needed: digits and signs extruded from a bold font's glyphs, the board's tile and ring.
#pragma once

#include <string>

#include "engine/mesh.h"

namespace engine {

/// A digit's height along z and every digit's and sign's thickness along +y from y = 0,
/// in world units; the glyphs are centred on x and on the digits' middle line in z.
constexpr float NUMBER_HEIGHT = 3.0f;
constexpr float NUMBER_THICKNESS = 0.8f;
/// The tile's side in x and z and its depth below its top face at y = 0, the size of a
/// board cell's collider.
constexpr float TILE_MESH_SIDE = 11.0f;
constexpr float TILE_MESH_THICKNESS = 0.6f;
constexpr float TILE_CORNER_RADIUS = 0.6f;
/// The level-up ring, lying on y = 0 around the player's number.
constexpr float RING_OUTER_RADIUS = 6.0f;
constexpr float RING_INNER_RADIUS = 5.0f;
constexpr float RING_THICKNESS = 0.2f;

/// Adds "digit-0" ... "digit-9", "sign-plus", "sign-minus", "sign-multiply",
/// "sign-divide" (a division sign), "tile" and "ring", replacing meshes of those names.
/// The digits and signs come from the bold sans font that FindBoldSansFont finds. With
/// no usable font it returns false and one line in error, saying whether the font is
/// missing or its file damaged and the package that mends it; the library is still
/// filled, with plain block digits and signs.
bool BuildGameMeshes(MeshLibrary& library, std::string& error);

/// The same with the digits and signs from the given font file.
bool BuildGameMeshesFromFont(MeshLibrary& library, const std::string& fontPath, std::string& error);

}  // namespace engine
