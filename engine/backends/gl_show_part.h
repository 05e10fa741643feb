// Showing part of a frame without swapping, where the window system offers it (GLX with
// GLX_MESA_copy_sub_buffer, as Mesa's software GL on X has): the back buffer keeps its
// pixels, so the next frame may redraw only the part that changed.
#pragma once

#include <glm/glm.hpp>

namespace engine {

/// Copies `rect` (x, y, width, height in pixels from the bottom left) of the current GLX
/// drawable's back buffer to the screen. False, having copied nothing, when the current
/// context is not GLX's or the extension is missing.
bool ShowPartOfCurrentGlxDrawable(glm::ivec4 rect);

}  // namespace engine
