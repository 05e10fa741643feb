// Plain block digits when no font can be read: seven segments, so the board still reads
// (the signs are drawn in any case: sign_glyphs.h).
#pragma once

#include "engine/glyph_outline.h"

namespace numhop {

/// The block shape of '0' ... '9' in world units: height `height`, centred on x and on
/// y = 0. Overlapping bars, filled by the non-zero rule; empty for any other character.
engine::Outline BlockGlyph(char32_t code, float height);

}  // namespace numhop
