#include "engine/backends/gl_show_part.h"

namespace engine {

// A browser composites the whole canvas after each frame and offers no copy of part of it:
// the renderer draws and shows whole frames.
bool ShowPartOfCurrentGlxDrawable(glm::ivec4) { return false; }

// No X server stands behind a canvas.
glm::ivec2 CurrentGlxDrawableSize() { return glm::ivec2(0); }

bool XRefusedDuring(void*, const std::function<void()>& step) {
    step();
    return false;
}

}  // namespace engine
