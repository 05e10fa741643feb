// The four signs of the cards, drawn rather than taken from the font: a font's signs are
// lighter and smaller than its digits, and at the board's tilt its ÷ reads close to +.
#pragma once

#include "engine/glyph_outline.h"

namespace numhop {

/// The width of a sign's bars and the span of its plus and minus, as shares of the digits'
/// height: as heavy as a bold digit's stem, and as wide as a "0", which leaves the font's
/// own room between the sign and the digit beside it.
constexpr float SIGN_STROKE_SHARE = 0.21f;
constexpr float SIGN_SPAN_SHARE = 0.68f;
/// The divide's dots: a little wider than the bar, and the gap between each dot and the bar.
constexpr float DIVIDE_DOT_SHARE = 0.25f;
constexpr float DIVIDE_GAP_SHARE = 0.12f;

/// The outline of '+', U+2212 (minus), U+00D7 (multiply) or U+00F7 (divide) for digits of
/// height `height`, in world units, centred on (0, 0): bars of one stroke, overlapping and
/// filled by the non-zero rule; the divide's dots round and clear of its bar. Empty for any
/// other character.
engine::Outline SignGlyph(char32_t code, float height);

}  // namespace numhop
