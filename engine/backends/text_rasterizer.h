// What the renderer asks of the text layer: a line of text as a bitmap, ready to tint.
// The renderer turns each bitmap into a texture and keeps it while the text stays the same.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

/// A rendered line of text. Pixels are RGBA, 8 bits a channel, rows top first, with no
/// padding between rows: `rgba.size()` is width * height * 4. The alpha is straight (not
/// premultiplied): the ink is white (255, 255, 255) with its coverage in the alpha, and the
/// pixels around it stay white with alpha 0, so filtering never darkens the edges.
struct TextBitmap {
    int width = 0;
    /// The line's full height (the fonts' ascent plus descent) whatever the glyphs, so texts
    /// of one size sit at the same height when they are centred.
    int height = 0;
    std::vector<uint8_t> rgba;
    /// Rows from the top to the baseline. The renderer centres the whole bitmap and does not
    /// read it.
    int baseline = 0;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
};

class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    /// The text drawn in white at `pixelSize` (the font's size in screen pixels), shaped for
    /// `language` (the interface's language code: "en", "ja", "zh_Hans", "ar" …, which picks
    /// the CJK face); empty when there is nothing to draw. Called on the renderer's thread,
    /// only when a text is new or changed.
    virtual TextBitmap Render(std::string_view utf8, int pixelSize, std::string_view language) = 0;
};

}  // namespace engine
