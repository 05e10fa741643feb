// A damaged font for tests: the start of the installed Noto Sans, cut short.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/backends/font_table.h"

namespace fonttest {

// Cut here, the file ends inside its table directory: neither FreeType nor fontconfig can
// read it.
constexpr size_t CUT_BEFORE_NAMES = 3000;
// Cut here, fontconfig still lists the file, but under its file name, as the family's name
// is gone.
constexpr size_t CUT_IN_GLYPHS = 200000;

/// Writes the first `bytes` of the installed regular Noto Sans to `to`; false when it is
/// not installed.
inline bool WriteCutNotoSans(const std::filesystem::path& to, size_t bytes) {
    const engine::FontFace face = engine::FindFamilyFace("Noto Sans", "");
    if (!face.IsValid()) return false;
    std::ifstream in(face.file, std::ios::binary);
    std::string start(bytes, '\0');
    in.read(start.data(), static_cast<std::streamsize>(bytes));
    start.resize(static_cast<size_t>(in.gcount()));
    std::ofstream(to, std::ios::binary) << start;
    return start.size() == bytes;
}

}  // namespace fonttest
