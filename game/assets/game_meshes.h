// The meshes the game's scenes name, built at start-up so that no binary assets are
// needed: digits and signs extruded from a bold font's glyphs, the board's tile and ring.
#pragma once

#include <string>

#include "engine/mesh.h"
#include "engine/mesh_maker.h"
#include "game/assets/corner_radii.h"

namespace numhop {

/// The names the meshes are held under in the engine's library.
constexpr const char* DIGIT_MESHES[10] = {"digit-0", "digit-1", "digit-2", "digit-3", "digit-4",
                                          "digit-5", "digit-6", "digit-7", "digit-8", "digit-9"};
constexpr const char* PLUS_MESH = "sign-plus";
constexpr const char* MINUS_MESH = "sign-minus";
constexpr const char* MULTIPLY_MESH = "sign-multiply";
constexpr const char* DIVIDE_MESH = "sign-divide";  ///< a division sign
constexpr const char* TILE_MESH = "tile";
constexpr const char* RING_MESH = "ring";

/// The distance between the centres of two slots of a number's row (NumbersInstantiator's
/// SPACE_BETWEEN_DIGITS), in world units, and so every glyph's advance: the font's digits
/// are scaled so that their own advance fills a slot, and each is centred on it, so that a
/// number is set as the font spaces it, "+14" and not "+1 4".
constexpr float GLYPH_ADVANCE = 3.25f;
/// A digit's height along z, as Noto Sans Bold's digits come out at that advance: the
/// height of the block digits and of the drawn signs, centred on the digits' middle line
/// in z. Every digit's and sign's thickness along +y from y = 0.
constexpr float NUMBER_HEIGHT = 4.2f;
constexpr float NUMBER_THICKNESS = 0.8f;
/// The tile's side in x and z and its depth below its top face at y = 0: the size of a
/// board cell's collider too, so that a tap hits what is drawn.
constexpr float TILE_SIDE = 11.0f;
constexpr float TILE_THICKNESS = 0.6f;
/// The slope round the tile's top face, and its corners: at the size a tile shows on the
/// reference canvas, about TILE_SHOWN_PIXELS across, its top face is rounded as the buttons
/// are.
constexpr float TILE_BEVEL = 0.22f;
constexpr float TILE_SHOWN_PIXELS = 260.0f;
constexpr float TILE_CORNER_RADIUS = TILE_BEVEL + TILE_SIDE * BUTTON_RADIUS / TILE_SHOWN_PIXELS;
/// The level-up ring, lying on y = 0 around the player's number.
constexpr float RING_OUTER_RADIUS = 6.0f;
constexpr float RING_INNER_RADIUS = 5.0f;
constexpr float RING_THICKNESS = 0.2f;

/// The font the digits and signs come from: a bold Noto Sans, or else the system's best
/// bold sans.
inline const engine::FontQuery NUMBER_FONT{
    .family = "Noto Sans", .fallback = "sans-serif", .bold = true};

/// Adds the digits, the signs, the tile and the ring under the names above, replacing
/// meshes of those names. The digits and signs come from the font that NUMBER_FONT finds.
/// With no usable font it returns false and one line in error, saying whether the font is
/// missing or its file damaged and the package that mends it; the library is still
/// filled, with plain block digits and signs.
bool BuildGameMeshes(engine::MeshLibrary& library, const engine::MeshMaker& maker,
                     std::string& error);

/// The same with the digits and signs from the given font file.
bool BuildGameMeshesFromFont(engine::MeshLibrary& library, const engine::MeshMaker& maker,
                             const std::string& fontPath, std::string& error);

}  // namespace numhop
