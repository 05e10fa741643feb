/*
 * Reads single glyphs from a FreeType face as contours in unscaled font units. GlyphOutline loads
 * a character into the face's glyph slot and lets FreeType walk it, calling the On... functions,
 * which add points to one Outline through a shared OutlineBuilder. Until Load succeeds, queries
 * answer false, zero or an empty outline. GlyphOutline and Advance are const yet overwrite that
 * same slot, so calls on one font must not overlap.
 */
#include "engine/backends/glyph_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace engine {
namespace {

// Passed through FreeType's user pointer. The pen keeps the last point reached, because FreeType
// hands over a segment without its start, which the curve functions need.
struct OutlineBuilder {
    Outline* outline;
    glm::vec2 pen{0.0f};
    float tolerance;
};

glm::vec2 ToPoint(const FT_Vector* vector) {
    return {static_cast<float>(vector->x), static_cast<float>(vector->y)};
}

// FreeType calls this before any segment of a contour, so contours.back() exists in the other
// callbacks. Returning 0 lets the walk go on; another value would end it.
int OnMoveTo(const FT_Vector* to, void* user) {
    auto* builder = static_cast<OutlineBuilder*>(user);
    builder->pen = ToPoint(to);
    builder->outline->contours.push_back({builder->pen});
    return 0;
}

int OnLineTo(const FT_Vector* to, void* user) {
    auto* builder = static_cast<OutlineBuilder*>(user);
    builder->pen = ToPoint(to);
    builder->outline->contours.back().push_back(builder->pen);
    return 0;
}

int OnConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto* builder = static_cast<OutlineBuilder*>(user);
    AppendQuadratic(builder->outline->contours.back(), builder->pen, ToPoint(control), ToPoint(to),
                    builder->tolerance);
    builder->pen = ToPoint(to);
    return 0;
}

int OnCubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to,
              void* user) {
    auto* builder = static_cast<OutlineBuilder*>(user);
    AppendCubic(builder->outline->contours.back(), builder->pen, ToPoint(control1),
                ToPoint(control2), ToPoint(to), builder->tolerance);
    builder->pen = ToPoint(to);
    return 0;
}

}  // namespace

struct GlyphFont::Handles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    // The face goes first: FT_Done_FreeType also frees the library's faces, so the other order
    // would free it twice. The null checks cover a Load that failed halfway.
    ~Handles() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

// Defined here, where Handles is complete, as unique_ptr needs to delete it.
GlyphFont::GlyphFont() = default;
GlyphFont::~GlyphFont() = default;

bool GlyphFont::Load(const std::string& path, std::string& error) {
    // Held locally until both steps succeed, so a failed Load frees its handles and leaves an
    // earlier font in use.
    auto loaded = std::make_unique<Handles>();
    if (FT_Init_FreeType(&loaded->library) != 0) {
        error = "meshes: FreeType did not start";
        return false;
    }
    if (FT_New_Face(loaded->library, path.c_str(), 0, &loaded->face) != 0 ||
        !FT_IS_SCALABLE(loaded->face)) {
        error = "meshes: cannot read the outlines of the font " + path;
        return false;
    }
    handles = std::move(loaded);
    return true;
}

bool GlyphFont::IsValid() const { return handles != nullptr; }

bool GlyphFont::HasGlyph(char32_t code) const {
    // Index 0 is FreeType's answer for a character the font does not map.
    return handles && FT_Get_Char_Index(handles->face, code) != 0;
}

Outline GlyphFont::GlyphOutline(char32_t code, float tolerance) const {
    Outline outline;
    // Without this check FT_Load_Char would load the font's missing-glyph shape instead.
    if (!HasGlyph(code)) return outline;
    FT_Face face = handles->face;
    // Unscaled and unhinted: the outline in the designer's own units.
    if (FT_Load_Char(face, code, FT_LOAD_NO_SCALE) != 0) return outline;
    if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return outline;

    // Zeroed, so shift and delta leave the coordinates unchanged.
    FT_Outline_Funcs funcs{};
    funcs.move_to = &OnMoveTo;
    funcs.line_to = &OnLineTo;
    funcs.conic_to = &OnConicTo;
    funcs.cubic_to = &OnCubicTo;
    OutlineBuilder builder{.outline = &outline, .tolerance = tolerance};
    // A failed walk drops the contours gathered so far.
    if (FT_Outline_Decompose(&face->glyph->outline, &funcs, &builder) != 0) return {};
    if (face->glyph->outline.flags & FT_OUTLINE_EVEN_ODD_FILL) outline.rule = FillRule::EvenOdd;
    // FreeType ends each contour back at its start, so that point has been added twice by now.
    RemoveRepeatedPoints(outline);
    return outline;
}

float GlyphFont::Advance(char32_t code) const {
    if (!HasGlyph(code) || FT_Load_Char(handles->face, code, FT_LOAD_NO_SCALE) != 0) return 0.0f;
    // Font units too: with 1000 units per em, 500 is half an em.
    return static_cast<float>(handles->face->glyph->metrics.horiAdvance);
}

int GlyphFont::UnitsPerEm() const { return handles ? handles->face->units_per_EM : 0; }

}  // namespace engine
