// The browser has no fontconfig: the page brings the game's fonts into the folder /fonts of
// the virtual file system, one file per face, and the table points at them.
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/backends/font_table.h"
#include "engine/backends/glyph_font.h"

namespace engine {

namespace {

constexpr const char* FONT_FOLDER = "/fonts/";

bool IsFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// A face of the page's own: no Debian package installs it, so no advice goes with it.
FontRow FileRow(std::string script, const char* file) {
    FontRow row;
    row.script = std::move(script);
    row.face = {std::string(FONT_FOLDER) + file, 0};
    return row;
}

// Searched by the language's region, as on the desktop.
FontRow CjkRow(std::string script) {
    FontRow row;
    row.script = std::move(script);
    row.families = {"Noto Sans CJK"};
    row.byLanguage = true;
    return row;
}

}  // namespace

const FontTable& DefaultFontTable() {
    static const FontTable table = {
        FileRow("Zyyy", "NotoSans-Regular.ttf"),
        FileRow("Latn", "NotoSans-Regular.ttf"),
        FileRow("Grek", "NotoSans-Regular.ttf"),
        FileRow("Cyrl", "NotoSans-Regular.ttf"),
        FileRow("Arab", "NotoSansArabic-Regular.ttf"),
        FileRow("Hebr", "NotoSansHebrew-Regular.ttf"),
        FileRow("Thai", "NotoSansThai-Regular.ttf"),
        FileRow("Armn", "NotoSansArmenian-Regular.ttf"),
        FileRow("Geor", "NotoSansGeorgian-Regular.ttf"),
        FileRow("Deva", "NotoSansDevanagari-Regular.ttf"),
        CjkRow("Hani"),
        CjkRow("Hira"),
        CjkRow("Kana"),
        CjkRow("Bopo"),
        CjkRow("Hang"),
    };
    return table;
}

// "Noto Sans CJK JP" is NotoSansCJK-JP.otf; Hong Kong reads the traditional face.
FontFace FindFamilyFace(std::string_view family, std::string_view) {
    constexpr std::string_view CJK = "Noto Sans CJK ";
    if (!family.starts_with(CJK)) return {};
    std::string region(family.substr(CJK.size()));
    if (region == "HK") region = "TC";
    std::string file = std::string(FONT_FOLDER) + "NotoSansCJK-" + region + ".otf";
    if (!IsFile(file)) return {};
    return {file, 0};
}

std::string FindDamagedFontFile(std::string_view) { return {}; }

// The table's faces are all there is.
FontFace FindCoveringFace(char32_t, std::string_view) { return {}; }

// Only Noto Sans comes with the page: its bold face, else its regular one.
std::string FindFontFile(const FontQuery& query) {
    const std::string folder = FONT_FOLDER;
    if (query.bold && IsFile(folder + "NotoSans-Bold.ttf")) return folder + "NotoSans-Bold.ttf";
    if (IsFile(folder + "NotoSans-Regular.ttf")) return folder + "NotoSans-Regular.ttf";
    return {};
}

}  // namespace engine
