// A font file read for its glyph outlines (FreeType), and the search for a bold sans
// font to read (fontconfig).
#pragma once

#include <memory>
#include <string>

#include "engine/backends/glyph_outline.h"

namespace engine {

/// The file of a bold Noto Sans, or else of fontconfig's best bold sans match; empty when
/// the system has neither.
std::string FindBoldSansFont();

/// Outlines of one face of a font file, in font units (y up, baseline at y = 0).
class GlyphFont {
public:
    GlyphFont();
    ~GlyphFont();
    GlyphFont(const GlyphFont&) = delete;
    GlyphFont& operator=(const GlyphFont&) = delete;

    /// False, with one line in error, for a file FreeType cannot read as a scalable font.
    bool Load(const std::string& path, std::string& error);
    bool IsValid() const;

    bool HasGlyph(char32_t code) const;
    /// The glyph's contours with its curves flattened to within tolerance (font units);
    /// empty for a glyph the font lacks or one with no outline (a space).
    Outline GlyphOutline(char32_t code, float tolerance) const;
    /// Font units to the em: 1000 or 2048 in most fonts; 0 before Load.
    int UnitsPerEm() const;

private:
    struct Handles;
    std::unique_ptr<Handles> handles;
};

}  // namespace engine
