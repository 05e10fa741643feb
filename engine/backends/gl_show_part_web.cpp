#include "engine/backends/gl_show_part.h"

namespace engine {

// A browser composites the whole canvas after each frame and offers no copy of part of it:
// the renderer draws and shows whole frames.
bool ShowPartOfCurrentGlxDrawable(glm::ivec4) { return false; }

}  // namespace engine
