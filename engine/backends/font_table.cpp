#include "engine/backends/font_table.h"

#include <fontconfig/fontconfig.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <utility>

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

// The language's parts, "zh_Hant_TW" → {"zh", "hant", "tw"}, lower case.
std::vector<std::string> Subtags(std::string_view language) {
    std::vector<std::string> parts(1);
    for (char c : language) {
        if (c == '_' || c == '-')
            parts.emplace_back();
        else
            parts.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return parts;
}

bool HasSubtag(const std::vector<std::string>& parts, std::string_view tag) {
    for (size_t i = 1; i < parts.size(); ++i) {
        if (parts[i] == tag) return true;
    }
    return false;
}

// The CJK region of a Chinese language: "TC", "HK" or "SC".
std::string_view ChineseRegion(const std::vector<std::string>& parts) {
    if (HasSubtag(parts, "hk") || HasSubtag(parts, "mo")) return "HK";
    if (HasSubtag(parts, "hant") || HasSubtag(parts, "tw")) return "TC";
    return "SC";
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

const FontRow* FindFontRow(const FontTable& table, std::string_view script) {
    for (const FontRow& row : table) {
        if (row.script == script) return &row;
    }
    return nullptr;
}

std::string CjkFamily(std::string_view base, std::string_view language, std::string_view script) {
    const std::vector<std::string> parts = Subtags(language);
    std::string_view region;
    if (parts[0] == "ja")
        region = "JP";
    else if (parts[0] == "ko")
        region = "KR";
    else if (parts[0] == "zh")
        region = ChineseRegion(parts);
    else if (script == "Hira" || script == "Kana")
        region = "JP";
    else if (script == "Hang")
        region = "KR";
    else if (script == "Bopo")
        region = "TC";
    else
        region = "SC";
    return std::string(base) + " " + std::string(region);
}

std::string FontconfigLanguage(std::string_view language) {
    const std::vector<std::string> parts = Subtags(language);
    if (parts[0] == "zh") {
        const std::string_view region = ChineseRegion(parts);
        return region == "HK" ? "zh-hk" : region == "TC" ? "zh-tw" : "zh-cn";
    }
    std::string tag = parts[0];
    for (size_t i = 1; i < parts.size(); ++i) tag += "-" + parts[i];
    return tag;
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

}  // namespace engine
