// SDL_ttf fonts opened once per face and pixel size and kept for the text layer's life.
// Private to the text layer: it hands out SDL_ttf's own handles.
#pragma once

#include <SDL_ttf.h>

#include <compare>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/backends/font_table.h"

namespace engine {

class FontCache {
public:
    FontCache() = default;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    /// The face at `pixelSize` (pixels to the em), opened on first use; null when its file
    /// cannot be opened, and `error` then holds SDL_ttf's reason. A file that failed once is
    /// not tried again. Owned by the cache; SDL_ttf must be initialised while it lives.
    TTF_Font* Open(const FontFace& face, int pixelSize, std::string& error);
    /// True when the face at `pixelSize` opens and has a glyph for `character`.
    bool Provides(const FontFace& face, int pixelSize, char32_t character);
    /// The fonts opened so far, each size counted.
    size_t Count() const { return fonts.size(); }

private:
    struct FontCloser {
        void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    };
    struct Key {
        FontFace face;
        int pixelSize = 0;
        std::strong_ordering operator<=>(const Key&) const = default;
    };

    std::map<Key, std::unique_ptr<TTF_Font, FontCloser>> fonts;
    std::set<FontFace> unreadable;
};

}  // namespace engine
