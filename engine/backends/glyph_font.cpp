#include "engine/backends/glyph_font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cstring>

namespace engine {
namespace {

// Fontconfig always answers with its best match, so the answer is checked for what was
// asked: the family (when one is required) and an outline font.
std::string MatchFontFile(const char* query, const char* requiredFamily) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(query));
    if (!pattern) return {};
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return {};

    std::string file;
    FcChar8* path = nullptr;
    FcChar8* family = nullptr;
    FcBool scalable = FcFalse;
    bool hasFile = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch;
    bool familyFits = !requiredFamily ||
                      (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
                       std::strcmp(reinterpret_cast<const char*>(family), requiredFamily) == 0);
    FcPatternGetBool(match, FC_SCALABLE, 0, &scalable);
    if (hasFile && familyFits && scalable) file = reinterpret_cast<const char*>(path);
    FcPatternDestroy(match);
    return file;
}

struct OutlineBuilder {
    Outline* outline;
    glm::vec2 pen{0.0f};
    float tolerance;
};

glm::vec2 ToPoint(const FT_Vector* vector) {
    return {static_cast<float>(vector->x), static_cast<float>(vector->y)};
}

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

std::string FindFontFile(const FontQuery& query) {
    if (!FcInit()) return {};
    const std::string style = std::string(query.bold ? ":weight=bold" : "") + ":slant=roman";
    std::string file = MatchFontFile((query.family + style).c_str(), query.family.c_str());
    if (file.empty() && !query.fallback.empty())
        file = MatchFontFile((query.fallback + style).c_str(), nullptr);
    return file;
}

struct GlyphFont::Handles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    ~Handles() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

GlyphFont::GlyphFont() = default;
GlyphFont::~GlyphFont() = default;

bool GlyphFont::Load(const std::string& path, std::string& error) {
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
    return handles && FT_Get_Char_Index(handles->face, code) != 0;
}

Outline GlyphFont::GlyphOutline(char32_t code, float tolerance) const {
    Outline outline;
    if (!HasGlyph(code)) return outline;
    FT_Face face = handles->face;
    // Unscaled and unhinted: the outline in the designer's own units.
    if (FT_Load_Char(face, code, FT_LOAD_NO_SCALE) != 0) return outline;
    if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return outline;

    FT_Outline_Funcs funcs{};
    funcs.move_to = &OnMoveTo;
    funcs.line_to = &OnLineTo;
    funcs.conic_to = &OnConicTo;
    funcs.cubic_to = &OnCubicTo;
    OutlineBuilder builder{.outline = &outline, .tolerance = tolerance};
    if (FT_Outline_Decompose(&face->glyph->outline, &funcs, &builder) != 0) return {};
    if (face->glyph->outline.flags & FT_OUTLINE_EVEN_ODD_FILL) outline.rule = FillRule::EvenOdd;
    RemoveRepeatedPoints(outline);
    return outline;
}

int GlyphFont::UnitsPerEm() const { return handles ? handles->face->units_per_EM : 0; }

}  // namespace engine
