#include "game/assets/block_glyphs.h"

#include <cmath>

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

Contour Rotated(Contour contour, float radians) {
    float c = std::cos(radians);
    float s = std::sin(radians);
    for (glm::vec2& point : contour) point = {c * point.x - s * point.y, s * point.x + c * point.y};
    return contour;
}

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

Outline Sign(char32_t code, float height) {
    float w = 0.5f * WIDTH * height;
    float t = 0.5f * STROKE * height;
    Contour across = Box({-w, -t}, {w, t});
    Contour upright = Box({-t, -w}, {t, w});
    Outline outline;
    if (code == U'+') outline.contours = {across, upright};
    if (code == U'\u2212') outline.contours = {across};
    if (code == U'\u00D7')
        outline.contours = {Rotated(across, 0.785398f), Rotated(upright, 0.785398f)};
    if (code == U'\u00F7') {
        outline.contours = {across, Box({-t, w - t}, {t, w + t}), Box({-t, -w - t}, {t, -w + t})};
    }
    return outline;
}

}  // namespace

Outline BlockGlyph(char32_t code, float height) {
    if (code >= U'0' && code <= U'9') return Digit(static_cast<int>(code - U'0'), height);
    return Sign(code, height);
}

}  // namespace numhop
