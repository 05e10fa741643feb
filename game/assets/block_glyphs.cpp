#include "game/assets/block_glyphs.h"

namespace numhop {
namespace {

using engine::Contour;
using engine::Outline;

// Proportions of the height, near those of a bold sans face.
const float WIDTH = 0.6f;
const float STROKE = 0.17f;

// The seven segments, bit 0 to 6: top, top right, bottom right, bottom, bottom left,
// top left, middle.
const unsigned char SEGMENTS[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

Contour Box(glm::vec2 min, glm::vec2 max) { return {min, {max.x, min.y}, max, {min.x, max.y}}; }

Outline Digit(int digit, float height) {
    float w = 0.5f * WIDTH * height;
    float h = 0.5f * height;
    float t = STROKE * height;
    // The vertical bars reach past the middle so that the bars overlap instead of touching.
    const Contour bars[7] = {
        Box({-w, h - t}, {w, h}),
        Box({w - t, -0.5f * t}, {w, h}),
        Box({w - t, -h}, {w, 0.5f * t}),
        Box({-w, -h}, {w, -h + t}),
        Box({-w, -h}, {-w + t, 0.5f * t}),
        Box({-w, -0.5f * t}, {-w + t, h}),
        Box({-w, -0.5f * t}, {w, 0.5f * t}),
    };
    Outline outline;
    for (int bar = 0; bar < 7; ++bar)
        if (SEGMENTS[digit] & (1 << bar)) outline.contours.push_back(bars[bar]);
    return outline;
}

}  // namespace

Outline BlockGlyph(char32_t code, float height) {
    if (code >= U'0' && code <= U'9') return Digit(static_cast<int>(code - U'0'), height);
    return {};
}

}  // namespace numhop
