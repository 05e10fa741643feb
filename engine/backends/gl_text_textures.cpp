/*
 * Keeps a texture for each text, size and language drawn, so that a text shown frame after frame
 * is rasterized once. Use finds or fills an entry and marks it used, and DropUnused hands the
 * entries to DropUnusedEntries for clearing out. Rasterize checks a bitmap before it goes to the
 * GL.
 */
#include "engine/backends/gl_text_textures.h"

#include <functional>

#include "engine/backends/text_rasterizer.h"
#include "engine/log.h"
#include "engine/printable.h"

namespace engine {

namespace {

// Different texts may share a key, so the key only picks the slot: Use compares the text, size and
// language themselves.
uint64_t KeyOf(const std::string& text, int pixelSize, std::string_view language) {
    uint64_t key = std::hash<std::string_view>{}(text);
    key ^= std::hash<std::string_view>{}(language) + 0x9e3779b97f4a7c15ull + (key << 6);
    key ^= static_cast<uint64_t>(pixelSize) * 0xff51afd7ed558ccdull;
    return key;
}

}  // namespace

const TextTexture* GlTextTextures::Use(const std::string& text, int pixelSize,
                                       std::string_view language) {
    if (!rasterizer) return nullptr;
    Entry& entry = entries[KeyOf(text, pixelSize, language)];
    // Two texts with one key take turns: the slot holds whichever showed last.
    if (!entry.made || entry.text != text || entry.pixelSize != pixelSize ||
        entry.language != language) {
        // Set even when Rasterize gives nothing, so an empty or refused text is neither rendered
        // nor logged again while its entry stands.
        entry.made = true;
        entry.text = text;
        entry.pixelSize = pixelSize;
        entry.language = std::string(language);
        entry.texture = Rasterize(text, pixelSize, language);
    }
    entry.used = true;
    // The pointer leads into the entry, so a later Use with the same key but another text changes
    // what it points to.
    return entry.texture.texture.IsValid() ? &entry.texture : nullptr;
}

void GlTextTextures::DropUnused() { DropUnusedEntries(entries); }

namespace {
// A text named in a log line: enough to find it, not the whole of a long one.
constexpr size_t NAMED_TEXT_BYTES = 40;

std::string FirstWords(const std::string& text) { return PrintableLine(text, NAMED_TEXT_BYTES); }
}  // namespace

TextTexture GlTextTextures::Rasterize(const std::string& text, int pixelSize,
                                      std::string_view language) {
    TextBitmap bitmap = rasterizer->Render(text, pixelSize, language);
    if (bitmap.IsEmpty()) return {};
    // Four bytes a pixel: 10 x 4 needs 160. A shorter buffer would have the GL read past its end.
    size_t expected = static_cast<size_t>(bitmap.width) * bitmap.height * 4;
    if (bitmap.rgba.size() != expected) {
        Log("renderer: the bitmap of \"" + FirstWords(text) + "\" has " +
            std::to_string(bitmap.rgba.size()) + " bytes, not " + std::to_string(expected) +
            "; the text is not drawn");
        return {};
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (bitmap.width > maxSize || bitmap.height > maxSize) {
        Log("renderer: \"" + FirstWords(text) + "\" is " + std::to_string(bitmap.width) + " x " +
            std::to_string(bitmap.height) + " pixels, more than the GPU's largest texture (" +
            std::to_string(maxSize) + "); not drawn");
        return {};
    }
    return {CreateRgbaTexture(bitmap.width, bitmap.height, bitmap.rgba.data()),
            glm::vec2(bitmap.width, bitmap.height)};
}

}  // namespace engine
