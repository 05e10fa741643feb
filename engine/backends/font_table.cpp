/*
 * Turns language codes into the names a font search uses, and finds a script's row by a linear
 * scan. CjkFamily and FontconfigLanguage both split the code with Subtags and leave Chinese to
 * ChineseRegion, so they agree on its region.
 */
#include "engine/backends/font_table.h"

#include <cctype>

namespace engine {

namespace {

// The language's parts, "zh_Hant_TW" → {"zh", "hant", "tw"}, lower case.
std::vector<std::string> Subtags(std::string_view language) {
    // Starting with one empty part means parts[0] exists even for an empty code.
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
    // Tested before "hant", so "zh_Hant_HK" gives HK rather than TC.
    if (HasSubtag(parts, "hk") || HasSubtag(parts, "mo")) return "HK";
    if (HasSubtag(parts, "hant") || HasSubtag(parts, "tw")) return "TC";
    return "SC";
}

}  // namespace

const FontRow* FindFontRow(const FontTable& table, std::string_view script) {
    for (const FontRow& row : table) {
        // The pointer leads into `table`, so it must not outlive the table or a change to its
        // rows.
        if (row.script == script) return &row;
    }
    return nullptr;
}

std::string CjkFamily(std::string_view base, std::string_view language, std::string_view script) {
    const std::vector<std::string> parts = Subtags(language);
    std::string_view region;
    // Language outranks script: "ja" with script "Hang" still gives JP. The script counts only
    // when the language is none of these three.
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
    // The other parts keep their order: "sr_Latn_RS" becomes "sr-latn-rs".
    for (size_t i = 1; i < parts.size(); ++i) tag += "-" + parts[i];
    return tag;
}

}  // namespace engine
