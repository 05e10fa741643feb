// Which font draws which script: an explicit table of Noto families by ISO 15924 script,
// found through fontconfig, and fontconfig's best match by coverage for anything else
// (font_lookup.cpp); in the browser, the fonts the page brings (font_lookup_web.cpp).
#pragma once

#include <compare>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One face of a font file, as SDL_ttf opens it; invalid when no font was found.
struct FontFace {
    std::string file;
    long index = 0;  ///< the face in a collection (.ttc); 0 for a single font

    bool IsValid() const { return !file.empty(); }
    // Spelled out: the browser build's libc++ cannot deduce the ordering of a std::string.
    std::strong_ordering operator<=>(const FontFace&) const = default;
};

/// The fonts of one script.
struct FontRow {
    std::string script;                 ///< ISO 15924: "Latn", "Arab" …
    std::vector<std::string> families;  ///< fontconfig family names; the first installed wins
    std::string package;                ///< the Debian package that installs them
    /// The family is a CJK collection's, completed by the language's region: "Noto Sans
    /// CJK" becomes "Noto Sans CJK JP" in Japanese.
    bool byLanguage = false;
    /// Set, this face is used as it is instead of searching the families (tests use it).
    FontFace face;
};

using FontTable = std::vector<FontRow>;

/// Noto Sans for Latin, Greek, Cyrillic and common characters ("Zyyy"), Noto Sans Arabic
/// (else Noto Naskh Arabic), Hebrew, Thai, Armenian, Georgian and Devanagari from
/// fonts-noto-core; Noto Sans CJK from fonts-noto-cjk for Han, kana, bopomofo and hangul.
/// Regular weight throughout.
const FontTable& DefaultFontTable();

/// The row of `script`, or null when the table has none.
const FontRow* FindFontRow(const FontTable& table, std::string_view script);

/// `base` with the CJK region of `language`: " JP" for "ja", " KR" for "ko", " TC" for
/// "zh_Hant" and "zh_TW", " HK" for "zh_HK", " SC" for other Chinese. In other languages
/// the script decides: JP for kana, KR for hangul, TC for bopomofo, else SC.
std::string CjkFamily(std::string_view base, std::string_view language, std::string_view script);

/// fontconfig's language for an interface language code: "zh_Hans" → "zh-cn",
/// "zh_Hant" → "zh-tw", "pt_BR" → "pt-br"; empty for an empty code.
std::string FontconfigLanguage(std::string_view language);

/// The regular face of `family`, the one for `language` first; invalid when fontconfig
/// knows no font of that family.
FontFace FindFamilyFace(std::string_view family, std::string_view language);

/// A file in fontconfig's font folders named as Debian names the regular face of `family`
/// ("Noto Sans": NotoSans-Regular.ttf, .otf or .ttc) that FreeType cannot read as that
/// family: fontconfig then knows no such font, though the package is installed. Empty
/// when there is none.
std::string FindDamagedFontFile(std::string_view family);

/// fontconfig's best regular scalable face that has `character`, for `language`; invalid
/// when no installed font has it.
FontFace FindCoveringFace(char32_t character, std::string_view language);

}  // namespace engine
