/*
 * Recomputes an element's local scale from its unscaled screen rect and the room the screen
 * leaves, when enabled and again on each update.
 */
#include "engine/ui/fit_in_canvas.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void FitInCanvas::Fit() {
    Transform& transform = Owner()->transform;
    glm::vec2 screen = Engine::Current().screenSize;
    // Measured at full size: otherwise the rect would already contain the previous fit and the
    // card could not grow back.
    transform.localScale = glm::vec3(1.0f);
    Rect whole = GetScreenRect(*Owner(), screen);
    glm::vec2 room = screen - glm::vec2(2.0f * margin * Canvas::ScaleFor(screen));
    float fit = 1.0f;
    if (whole.size.x > 0.0f) fit = std::min(fit, room.x / whole.size.x);
    if (whole.size.y > 0.0f) fit = std::min(fit, room.y / whole.size.y);
    // Margins wider than the screen make the room negative; the floor of 0 keeps the card from
    // flipping over.
    transform.localScale = glm::vec3(std::max(fit, 0.0f), std::max(fit, 0.0f), 1.0f);
}

}  // namespace engine
