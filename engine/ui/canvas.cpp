/*
 * Fits the reference screen by its tighter axis: a 1080 x 2400 window gives min(1, 1.25) = 1.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

namespace engine {

float Canvas::ScaleFor(glm::vec2 screenSize) {
    return std::min(screenSize.x / REFERENCE_WIDTH, screenSize.y / REFERENCE_HEIGHT);
}

}  // namespace engine
