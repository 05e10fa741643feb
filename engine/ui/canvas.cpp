/*
 * Works out how many screen pixels one reference pixel spans, taking the touch setting from the
 * current engine, or false when there is none.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/engine.h"

namespace engine {

float Canvas::ScaleFor(glm::vec2 screenSize) {
    const Engine* engine = Engine::CurrentOrNull();
    return ScaleFor(screenSize, engine && engine->touchFirst);
}

float Canvas::ScaleFor(glm::vec2 screenSize, bool touchFirst) {
    float upright = std::min(screenSize.x / REFERENCE_WIDTH, screenSize.y / REFERENCE_HEIGHT);
    if (!touchFirst || screenSize.x <= screenSize.y) return upright;
    // Swapping the reference sides turns the layout: 1920 x 1080 gives 0.5625 upright but 1 on its
    // side.
    float onSide = std::min(screenSize.x / REFERENCE_HEIGHT, screenSize.y / REFERENCE_WIDTH);
    return std::max(upright, onSide);
}

}  // namespace engine
