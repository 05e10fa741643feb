#include "game/scenes/about_credits.h"

namespace numhop {

namespace {

// As THIRD_PARTY_NOTICES.md lists them, in its order; a library that only builds the game
// (librsvg, for the icons) is left out. Short lines: each fits the view on the smallest
// screen without shrinking far.
constexpr std::string_view DESKTOP[] = {
    "SDL2, SDL2_ttf, SDL2_image \u00b7 zlib",
    "libepoxy \u00b7 MIT",
    "HarfBuzz \u00b7 MIT",
    "FriBiDi \u00b7 LGPL-2.1+",
    "FreeType \u00b7 FTL",
    "fontconfig \u00b7 MIT-style",
    "OpenAL Soft \u00b7 LGPL-2.0+",
    "Bullet Physics \u00b7 zlib",
    "SQLite \u00b7 public domain",
    "libpng \u00b7 libpng",
    "zlib \u00b7 zlib",
    "nlohmann-json, glm \u00b7 MIT",
    "CLI11 \u00b7 BSD-3-Clause",
    "Noto fonts \u00b7 OFL-1.1",
};

constexpr std::string_view BROWSER[] = {
    "SDL2, SDL2_ttf, SDL2_image \u00b7 zlib",
    "HarfBuzz \u00b7 MIT",
    "FriBiDi \u00b7 LGPL-2.1+",
    "FreeType \u00b7 FTL",
    "Bullet Physics \u00b7 zlib",
    "SQLite \u00b7 public domain",
    "libpng \u00b7 libpng",
    "zlib \u00b7 zlib",
    "nlohmann-json, glm \u00b7 MIT",
    "CLI11 \u00b7 BSD-3-Clause",
    "Emscripten, libc++ \u00b7 MIT / NCSA",
    "Noto fonts \u00b7 OFL-1.1",
};

}  // namespace

std::span<const std::string_view> DesktopCredits() { return DESKTOP; }
std::span<const std::string_view> BrowserCredits() { return BROWSER; }

std::span<const std::string_view> BuildCredits() {
#if defined(__EMSCRIPTEN__)
    return BrowserCredits();
#else
    return DesktopCredits();
#endif
}

}  // namespace numhop
