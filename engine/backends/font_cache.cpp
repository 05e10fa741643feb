/*
 * Opens a font on first request and hands back the same handle afterwards; Provides goes through
 * Open as well, so merely asking about a glyph can load a font and keep it.
 */
#include "engine/backends/font_cache.h"

namespace engine {

TTF_Font* FontCache::Open(const FontFace& face, int pixelSize, std::string& error) {
    if (!face.IsValid() || pixelSize <= 0) {
        error = "no font";
        return nullptr;
    }
    // The set holds faces without a size, so a failure at one size refuses the face at every size.
    if (unreadable.count(face)) {
        error = "unreadable font " + face.file;
        return nullptr;
    }
    const Key key{face, pixelSize};
    if (auto found = fonts.find(key); found != fonts.end()) return found->second.get();
    // SDL_ttf's size is in points at 72 dots per inch: one point is one pixel.
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
    if (!font) {
        error = TTF_GetError();
        unreadable.insert(face);
        return nullptr;
    }
    fonts.emplace(key, font);
    return font;
}

bool FontCache::Provides(const FontFace& face, int pixelSize, char32_t character) {
    std::string error;
    TTF_Font* font = Open(face, pixelSize, error);
    return font && TTF_GlyphIsProvided32(font, character);
}

}  // namespace engine
