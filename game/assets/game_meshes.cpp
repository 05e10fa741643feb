#include "game/assets/game_meshes.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <utility>

#include "game/assets/block_glyphs.h"
#include "game/assets/sign_glyphs.h"
#include "game/assets/tile_mesh.h"

namespace numhop {
namespace {

using engine::Bounds2;
using engine::Contour;
using engine::FillRule;
using engine::GlyphFace;
using engine::Mesh;
using engine::MeshMaker;
using engine::Outline;

// Curves are flattened to within this share of the em: about 0.01 world units at the
// digits' size, finer than a pixel on a phone.
const float FLATTEN_TOLERANCE_EM = 0.002f;
// Enough steps that the corner reads round at the tile's size on a phone.
const int TILE_CORNER_SEGMENTS = 8;
// At the outer radius of 6 the straight edges stray from the true circle by about 0.007 world
// units at most.
const int RING_SEGMENTS = 64;
const char* FONT_PACKAGE = "fonts-noto-core";
const char* WITHOUT_FONT = ", and the game cannot show its numbers without it";

// The digits come from the font; the signs are drawn (sign_glyphs.h).
struct GlyphMeshDef {
    const char* name;
    char32_t code;
};

const GlyphMeshDef DIGIT_GLYPHS[] = {
    {DIGIT_MESHES[0], U'0'}, {DIGIT_MESHES[1], U'1'}, {DIGIT_MESHES[2], U'2'},
    {DIGIT_MESHES[3], U'3'}, {DIGIT_MESHES[4], U'4'}, {DIGIT_MESHES[5], U'5'},
    {DIGIT_MESHES[6], U'6'}, {DIGIT_MESHES[7], U'7'}, {DIGIT_MESHES[8], U'8'},
    {DIGIT_MESHES[9], U'9'},
};

// The minus is U+2212, not the keyboard hyphen; SignGlyph is asked for exactly these codes.
const GlyphMeshDef SIGN_GLYPHS[] = {
    {PLUS_MESH, U'+'},
    {MINUS_MESH, U'\u2212'},
    {MULTIPLY_MESH, U'\u00D7'},
    {DIVIDE_MESH, U'\u00F7'},
};

// Where a font's glyphs land in the world: one scale for every digit, which makes their
// advance the distance between the slots of a number's row, and their shared middle line,
// so that a "1" and a "0" side by side stay level.
struct GlyphPlacement {
    // Both stay 0 until PlaceDigits succeeds, so a placement is meaningful only beside a font that
    // OpenNumberFont returned.
    float scale = 0.0f;
    float middleLine = 0.0f;
};

// The origin is subtracted before scaling, so it is given in the outline's own units: y 700 with
// origin 300 and scale 0.004 lands at 1.6.
void Transform(Outline& outline, glm::vec2 origin, float scale) {
    for (Contour& contour : outline.contours)
        for (glm::vec2& point : contour) point = (point - origin) * scale;
}

glm::vec2 Middle(const Outline& outline) {
    Bounds2 bounds = engine::OutlineBounds(outline);
    return 0.5f * (bounds.min + bounds.max);
}

// The outline's point `origin` lands on the slot's centre.
Mesh ExtrudeFrom(const MeshMaker& maker, Outline outline, glm::vec2 origin, float scale) {
    Transform(outline, origin, scale);
    return maker.Extrude(outline, 0.0f, NUMBER_THICKNESS);
}

Mesh BuildBlockMesh(const MeshMaker& maker, const GlyphMeshDef& def) {
    Outline block = BlockGlyph(def.code, NUMBER_HEIGHT);
    glm::vec2 middle = Middle(block);
    return ExtrudeFrom(maker, std::move(block), middle, 1.0f);
}

// The outline is extruded just as SignGlyph returns it, so a sign's size and centring are settled
// there and not by the font's placement.
Mesh BuildSignMesh(const MeshMaker& maker, const GlyphMeshDef& def) {
    return maker.Extrude(SignGlyph(def.code, NUMBER_HEIGHT), 0.0f, NUMBER_THICKNESS);
}

// Glyph outlines are in font units, so the share of the em is turned into them: an em of 1000
// units gives a tolerance of 2.
float Tolerance(const GlyphFace& font) {
    return FLATTEN_TOLERANCE_EM * static_cast<float>(font.UnitsPerEm());
}

// False for a font with none of the digits.
bool PlaceDigits(const GlyphFace& font, GlyphPlacement& placement) {
    Outline digits;
    float advance = 0.0f;  // the widest, should the font's digits not share one
    for (char32_t code = U'0'; code <= U'9'; ++code) {
        Outline digit = font.GlyphOutline(code, Tolerance(font));
        digits.contours.insert(digits.contours.end(), digit.contours.begin(), digit.contours.end());
        advance = std::max(advance, font.Advance(code));
    }
    Bounds2 bounds = engine::OutlineBounds(digits);
    float height = bounds.max.y - bounds.min.y;
    if (digits.contours.empty() || height <= 0.0f || advance <= 0.0f) return false;
    placement.scale = GLYPH_ADVANCE / advance;
    placement.middleLine = 0.5f * (bounds.min.y + bounds.max.y);
    return true;
}

// Null for a file that cannot be read as a font or has none of the digits.
std::unique_ptr<GlyphFace> OpenNumberFont(const MeshMaker& maker, const std::string& path,
                                          GlyphPlacement& placement) {
    // The reader's own message is dropped, since the caller words the error itself and treats both
    // kinds of null as a damaged file.
    std::string unreadable;
    std::unique_ptr<GlyphFace> font = maker.OpenFontFile(path, unreadable);
    if (font && !PlaceDigits(*font, placement)) font.reset();
    return font;
}

Mesh BuildDigitMesh(const MeshMaker& maker, const GlyphFace& font, const GlyphPlacement& placement,
                    const GlyphMeshDef& def) {
    if (font.HasGlyph(def.code)) {
        Outline outline = font.GlyphOutline(def.code, Tolerance(font));
        // Centred on its advance, not on its ink: each digit keeps the room the font gives
        // it beside its neighbours, so a "1" sits as it would in running text.
        const glm::vec2 origin(0.5f * font.Advance(def.code), placement.middleLine);
        Mesh mesh = ExtrudeFrom(maker, std::move(outline), origin, placement.scale);
        if (!mesh.IsEmpty()) return mesh;
    }
    return BuildBlockMesh(maker, def);
}

Contour Circle(float radius, int segments) {
    Contour circle;
    // The first point is not repeated at the end, as contours close themselves: 4 segments give 0,
    // 90, 180 and 270 degrees.
    for (int i = 0; i < segments; ++i) {
        float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        circle.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return circle;
}

Mesh BuildRingMesh(const MeshMaker& maker) {
    // Both circles run the same way round, so the non-zero rule would fill the hole; even-odd
    // leaves it open.
    Outline ring{.contours = {Circle(RING_OUTER_RADIUS, RING_SEGMENTS),
                              Circle(RING_INNER_RADIUS, RING_SEGMENTS)},
                 .rule = FillRule::EvenOdd};
    return maker.Extrude(ring, 0.0f, RING_THICKNESS);
}

}  // namespace

bool BuildGameMeshesFromFont(engine::MeshLibrary& library, const MeshMaker& maker,
                             const std::string& fontPath, std::string& error) {
    std::unique_ptr<GlyphFace> font;
    GlyphPlacement placement;
    const std::string install = std::string("; install the Debian package ") + FONT_PACKAGE +
                                " (apt-get install " + FONT_PACKAGE + ")";
    const std::string reinstall = std::string("; reinstalling the Debian package ") + FONT_PACKAGE +
                                  " mends it (apt-get install --reinstall " + FONT_PACKAGE + ")";
    // With an error code, exists() returns false instead of throwing when the path cannot be
    // examined, so that case is reported as not installed.
    std::error_code absent;
    // The error text is written only in the failing branches; on success the caller's string stays
    // untouched.
    if (fontPath.empty()) {
        error = std::string("meshes: no bold sans font is installed") + WITHOUT_FONT + install;
    } else if (!std::filesystem::exists(fontPath, absent)) {
        error = "meshes: the font file " + fontPath + " is not installed" + WITHOUT_FONT + install;
    } else {
        font = OpenNumberFont(maker, fontPath, placement);
        if (!font)
            error = "meshes: the font file " + fontPath + " is damaged" + WITHOUT_FONT + reinstall;
    }
    const bool usable = font != nullptr;

    // The font is dereferenced only when usable, and placement was filled by the same call that
    // returned it.
    for (const GlyphMeshDef& def : DIGIT_GLYPHS)
        library.Add(def.name, usable ? BuildDigitMesh(maker, *font, placement, def)
                                     : BuildBlockMesh(maker, def));
    for (const GlyphMeshDef& def : SIGN_GLYPHS) library.Add(def.name, BuildSignMesh(maker, def));
    library.Add(TILE_MESH, BuildBevelledTile(TILE_SIDE, TILE_CORNER_RADIUS, TILE_CORNER_SEGMENTS,
                                             TILE_THICKNESS, TILE_BEVEL));
    library.Add(RING_MESH, BuildRingMesh(maker));
    return usable;
}

bool BuildGameMeshes(engine::MeshLibrary& library, const engine::MeshMaker& maker,
                     std::string& error) {
    // An empty path from the search needs no check here, as the function above reports it and
    // falls back to block digits.
    return BuildGameMeshesFromFont(library, maker, maker.FindFontFile(NUMBER_FONT), error);
}

}  // namespace numhop
