// A font file read for its glyph outlines (FreeType), and the search for a font file to
// read (fontconfig).
#pragma once

#include <memory>
#include <string>

#include "engine/mesh_maker.h"

namespace engine {

/// The file of the query's family, or else of fontconfig's best match of its fallback;
/// empty when the system has neither.
std::string FindFontFile(const FontQuery& query);

/// Outlines of one face of a font file, in font units (y up, baseline at y = 0).
class GlyphFont : public GlyphFace {
public:
    GlyphFont();
    ~GlyphFont() override;
    GlyphFont(const GlyphFont&) = delete;
    GlyphFont& operator=(const GlyphFont&) = delete;

    /// False, with one line in error, for a file FreeType cannot read as a scalable font.
    bool Load(const std::string& path, std::string& error);
    bool IsValid() const;

    bool HasGlyph(char32_t code) const override;
    Outline GlyphOutline(char32_t code, float tolerance) const override;
    float Advance(char32_t code) const override;
    /// 0 before Load.
    int UnitsPerEm() const override;

private:
    struct Handles;
    std::unique_ptr<Handles> handles;
};

}  // namespace engine
