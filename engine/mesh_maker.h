// What a game's mesh recipes are made with: the glyph outlines of the installed fonts, and
// solids extruded from flat outlines. The backends make it; a headless run has none.
#pragma once

#include <memory>
#include <string>

#include "engine/glyph_outline.h"
#include "engine/mesh.h"

namespace engine {

/// A face to look for among the installed fonts: of exactly `family`, or else the best
/// match of the generic `fallback` family ("sans-serif", "serif", "monospace").
struct FontQuery {
    std::string family;
    std::string fallback;
    bool bold = false;
};

/// Outlines of one face of a font file, in font units (y up, baseline at y = 0).
class GlyphFace {
public:
    virtual ~GlyphFace() = default;
    virtual bool HasGlyph(char32_t code) const = 0;
    /// The glyph's contours with its curves flattened to within tolerance (font units);
    /// empty for a glyph the face lacks or one with no outline (a space).
    virtual Outline GlyphOutline(char32_t code, float tolerance) const = 0;
    /// How far the pen moves on past the glyph in running text (font units); 0 for a glyph
    /// the face lacks.
    virtual float Advance(char32_t code) const = 0;
    /// Font units to the em: 1000 or 2048 in most fonts.
    virtual int UnitsPerEm() const = 0;
};

class MeshMaker {
public:
    virtual ~MeshMaker() = default;
    /// The file of the upright face the query asks for; empty when the system has none.
    virtual std::string FindFontFile(const FontQuery& query) const = 0;
    /// The first face of a font file; null, with one line in `error`, for a file that
    /// cannot be read as a scalable font.
    virtual std::unique_ptr<GlyphFace> OpenFontFile(const std::string& path,
                                                    std::string& error) const = 0;
    /// A slab of the outline's filled region between heights bottom and top (world units,
    /// bottom < top). The outline's x becomes x and its y becomes -z, so an upright glyph
    /// lies on its back with its top towards -z. Empty if the outline has no area or cannot
    /// be tessellated.
    virtual Mesh Extrude(const Outline& outline, float bottom, float top) const = 0;
};

}  // namespace engine
