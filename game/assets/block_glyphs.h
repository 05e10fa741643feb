// Plain block glyphs for the digits and signs when no font can be read: seven-segment
// digits and signs of bars, so the board still reads.
#pragma once

#include "engine/glyph_outline.h"

namespace numhop {

/// The block shape of '0' ... '9', '+', U+2212 (minus), U+00D7 (multiply) or U+00F7
/// (divide), in world units: height `height`, centred on x and on y = 0. Overlapping
/// bars, filled by the non-zero rule; empty for any other character.
engine::Outline BlockGlyph(char32_t code, float height);

}  // namespace numhop
