// The textures of the interface's texts, made by a TextRasterizer and kept while they show.
#pragma once

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/backends/gl_objects.h"

namespace engine {

class TextRasterizer;

struct TextTexture {
    GlObject texture;      ///< straight alpha; no texture when the bitmap was empty
    glm::vec2 size{0.0f};  ///< pixels
};

/// Textures by (text, pixel size, language). A text is rasterized the first frame it shows
/// and again only once it changed; textures that a drawn frame did not use go after it.
class GlTextTextures {
public:
    explicit GlTextTextures(TextRasterizer* rasterizer) : rasterizer(rasterizer) {}

    /// The texture of this text, made now if need be; null when there is nothing to draw.
    const TextTexture* Use(const std::string& text, int pixelSize, std::string_view language);
    /// Frees the textures that no Use asked for since the last call.
    void DropUnused();
    int Count() const { return static_cast<int>(entries.size()); }

private:
    struct Entry {
        std::string text;
        int pixelSize = 0;
        std::string language;
        TextTexture texture;
        bool made = false;  ///< an empty bitmap is remembered too, and not asked for again
        bool used = false;
    };

    TextTexture Rasterize(const std::string& text, int pixelSize, std::string_view language);

    TextRasterizer* rasterizer;
    std::unordered_map<uint64_t, Entry> entries;
};

}  // namespace engine
