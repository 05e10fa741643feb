// The desktop finds its fonts through fontconfig: the families of the table's rows, the
// best face for a character no row covers, and the digits' bold face.
#include <fontconfig/fontconfig.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>

#include "engine/backends/font_table.h"
#include "engine/backends/glyph_font.h"

namespace engine {

namespace {

constexpr const char* NOTO_CORE = "fonts-noto-core";
constexpr const char* NOTO_CJK = "fonts-noto-cjk";

struct PatternDestroyer {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetDestroyer {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
struct CharSetDestroyer {
    void operator()(FcCharSet* set) const { FcCharSetDestroy(set); }
};
struct StrListDestroyer {
    void operator()(FcStrList* list) const { FcStrListDone(list); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDestroyer>;
using FontSet = std::unique_ptr<FcFontSet, FontSetDestroyer>;
using CharSet = std::unique_ptr<FcCharSet, CharSetDestroyer>;
using StrList = std::unique_ptr<FcStrList, StrListDestroyer>;

const FcChar8* Chars(const std::string& text) {
    return reinterpret_cast<const FcChar8*>(text.c_str());
}

// A regular upright face, in `language` when one is given; completed with fontconfig's
// defaults so that matching weighs it as fc-match does.
Pattern RegularPattern(std::string_view language) {
    Pattern pattern(FcPatternCreate());
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    const std::string fcLanguage = FontconfigLanguage(language);
    if (!fcLanguage.empty()) FcPatternAddString(pattern.get(), FC_LANG, Chars(fcLanguage));
    return pattern;
}

void Complete(FcPattern* pattern) {
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
}

FontFace FaceOf(const FcPattern* font) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return {};
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    return {reinterpret_cast<const char*>(file), index};
}

// fontconfig always answers with its best match, so the answer is the family asked for
// only when one of the font's family names is that name.
bool HasFamily(const FcPattern* font, const std::string& family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (FcStrCmpIgnoreCase(name, Chars(family)) == 0) return true;
    }
    return false;
}

// "Noto Sans CJK" → "NotoSansCJK-Regular": the name of the regular face's file, less its
// extension.
std::string RegularFileStem(std::string_view family) {
    std::string stem;
    for (char c : family) {
        if (c != ' ') stem += c;
    }
    return stem + "-Regular";
}

// The first face of the file, as FreeType reads it, names `family` or one of its regional
// faces ("Noto Sans CJK JP" for "Noto Sans CJK").
bool ReadsAsFamily(const std::string& file, const std::string& family) {
    int faces = 0;
    Pattern font(FcFreeTypeQuery(Chars(file), 0, nullptr, &faces));
    FcChar8* name = nullptr;
    for (int i = 0; font && FcPatternGetString(font.get(), FC_FAMILY, i, &name) == FcResultMatch;
         ++i) {
        if (FcStrCmpIgnoreCase(name, Chars(family)) == 0 ||
            std::string_view(reinterpret_cast<const char*>(name)).starts_with(family + " "))
            return true;
    }
    return false;
}

bool Covers(const FcPattern* font, char32_t character) {
    FcCharSet* charset = nullptr;
    FcBool scalable = FcFalse;
    return FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) == FcResultMatch &&
           FcCharSetHasChar(charset, character) &&
           FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable;
}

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

FontRow CoreRow(std::string script, std::vector<std::string> families) {
    FontRow row;
    row.script = std::move(script);
    row.families = std::move(families);
    row.package = NOTO_CORE;
    return row;
}

// One collection holds the CJK faces of every region; the language picks the face.
FontRow CjkRow(std::string script) {
    FontRow row;
    row.script = std::move(script);
    row.families = {"Noto Sans CJK"};
    row.package = NOTO_CJK;
    row.byLanguage = true;
    return row;
}

}  // namespace

const FontTable& DefaultFontTable() {
    static const FontTable table = {
        CoreRow("Zyyy", {"Noto Sans"}),
        CoreRow("Latn", {"Noto Sans"}),
        CoreRow("Grek", {"Noto Sans"}),
        CoreRow("Cyrl", {"Noto Sans"}),
        CoreRow("Arab", {"Noto Sans Arabic", "Noto Naskh Arabic"}),
        CoreRow("Hebr", {"Noto Sans Hebrew"}),
        CoreRow("Thai", {"Noto Sans Thai"}),
        CoreRow("Armn", {"Noto Sans Armenian"}),
        CoreRow("Geor", {"Noto Sans Georgian"}),
        CoreRow("Deva", {"Noto Sans Devanagari"}),
        CjkRow("Hani"),
        CjkRow("Hira"),
        CjkRow("Kana"),
        CjkRow("Bopo"),
        CjkRow("Hang"),
    };
    return table;
}

FontFace FindFamilyFace(std::string_view family, std::string_view language) {
    const std::string name(family);
    Pattern pattern = RegularPattern(language);
    FcPatternAddString(pattern.get(), FC_FAMILY, Chars(name));
    Complete(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern font(FcFontMatch(nullptr, pattern.get(), &result));
    if (!font || !HasFamily(font.get(), name)) return {};
    return FaceOf(font.get());
}

std::string FindDamagedFontFile(std::string_view family) {
    const std::string name(family);
    const std::string stem = RegularFileStem(family);
    StrList folders(FcConfigGetFontDirs(nullptr));
    while (const FcChar8* folder = folders ? FcStrListNext(folders.get()) : nullptr) {
        for (const char* extension : {".ttf", ".otf", ".ttc"}) {
            const std::filesystem::path file =
                std::filesystem::path(reinterpret_cast<const char*>(folder)) / (stem + extension);
            std::error_code error;
            if (std::filesystem::is_regular_file(file, error) &&
                !ReadsAsFamily(file.string(), name))
                return file.string();
        }
    }
    return {};
}

FontFace FindCoveringFace(char32_t character, std::string_view language) {
    Pattern pattern = RegularPattern(language);
    CharSet charset(FcCharSetCreate());
    FcCharSetAddChar(charset.get(), character);
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, charset.get());
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    Complete(pattern.get());
    // Sorted, because the best match alone may still lack the character.
    FcResult result = FcResultNoMatch;
    FontSet fonts(FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
    if (!fonts) return {};
    for (int i = 0; i < fonts->nfont; ++i) {
        if (Covers(fonts->fonts[i], character)) return FaceOf(fonts->fonts[i]);
    }
    return {};
}

std::string FindFontFile(const FontQuery& query) {
    if (!FcInit()) return {};
    const std::string style = std::string(query.bold ? ":weight=bold" : "") + ":slant=roman";
    std::string file = MatchFontFile((query.family + style).c_str(), query.family.c_str());
    if (file.empty() && !query.fallback.empty())
        file = MatchFontFile((query.fallback + style).c_str(), nullptr);
    return file;
}

}  // namespace engine
