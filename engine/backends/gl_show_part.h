// What the GL context's window system (GLX, on X) offers beyond the GL: showing part of a
// frame without swapping (GLX_MESA_copy_sub_buffer, as Mesa's software GL on X has), so the
// next frame may redraw only the part that changed, and the size its drawable really has.
#pragma once

#include <glm/glm.hpp>

#include <functional>

namespace engine {

/// Copies `rect` (x, y, width, height in pixels from the bottom left) of the current GLX
/// drawable's back buffer to the screen. False, having copied nothing, when the current
/// context is not GLX's or the extension is missing.
bool ShowPartOfCurrentGlxDrawable(glm::ivec4 rect);

/// The size in pixels of the current GLX drawable as the X server has it, which is the size
/// of the buffers the GL draws into; {0, 0} when the current context is not GLX's.
glm::ivec2 CurrentGlxDrawableSize();

/// Runs `step` (the making of the GL context, say) with the X server's refusals on the X
/// display `display` (an X11 Display*, or null while none is known) noted rather than ending
/// the process, as Xlib's own handler would after printing six lines: true when one was
/// refused. Without X, it only runs `step`.
bool XRefusedDuring(void* display, const std::function<void()>& step);

}  // namespace engine
