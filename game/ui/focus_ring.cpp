/*
 * Keeps one outline object as a child of the focused button. Each update asks the engine for the
 * focus, drops a ring that hangs under another button, makes one where none is left, and then fits
 * its size and corners to the button.
 */
#include "game/ui/focus_ring.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace numhop {

namespace {
constexpr const char* RING_NAME = "FocusRing";

// A ring that stood off a button filling the screen would lie outside it: such a ring
// stands inside the edge instead.
bool FitsOnScreen(const engine::Rect& rect, float gap, glm::vec2 screenSize) {
    glm::vec2 end = rect.position + rect.size;
    return rect.position.x - gap >= 0.0f && rect.position.y - gap >= 0.0f &&
           end.x + gap <= screenSize.x && end.y + gap <= screenSize.y;
}
}  // namespace

void FocusRing::Update() {
    engine::Engine& world = engine::Engine::Current();
    engine::Button* focused = world.focus.Check(world.scenes, world.screenSize);
    engine::SceneObject* button = focused ? focused->Owner() : nullptr;
    if (ring.IsValid() && ring->Parent() != button) RemoveRing();
    if (!button) return;
    // Covers a ring just removed because the focus moved as well as one that was destroyed
    // together with its button.
    if (!ring.IsValid()) MakeRing(*button);
    Fit(*button);
}

void FocusRing::MakeRing(engine::SceneObject& button) {
    engine::SceneObject* object = button.CreateChild(RING_NAME);
    object->AddComponent<engine::RectTransform>()->Stretch();
    auto* image = object->AddComponent<engine::Image>();
    image->color = color;
    image->outlineWidth = width;
    // The ring lies over its button, so as a raycast target it could take the taps meant for it.
    image->raycastTarget = false;
    ring = object;
}

// Every frame: the button may grow, move or change corners, and the window its size.
void FocusRing::Fit(engine::SceneObject& button) {
    glm::vec2 screenSize = engine::Engine::Current().screenSize;
    engine::Rect rect = engine::GetScreenRect(button, screenSize);
    float pixels = engine::Canvas::ScaleFor(screenSize);
    // The gap is in reference pixels and is scaled to screen pixels for this test alone; the sizes
    // set below stay in reference pixels.
    float offset = FitsOnScreen(rect, gap * pixels, screenSize) ? gap : -gap;
    const auto* look = button.GetComponent<engine::Image>();
    float corners = look && look->cornerRadius > 0.0f ? look->cornerRadius : cornerRadius;
    // Twice the offset, because it is shared by two opposite edges: a gap of 8 makes the ring 16
    // wider and taller, and -8 makes it 16 smaller.
    ring->GetComponent<engine::RectTransform>()->sizeDelta = glm::vec2(2.0f * offset);
    // Shifting the radius by the offset keeps the ring's curve parallel to the button's: 24
    // becomes 32 outside or 16 inside. A radius of 6 inside would give -2, so the outline's width,
    // 4, is the least.
    ring->GetComponent<engine::Image>()->cornerRadius = std::max(corners + offset, width);
}

void FocusRing::RemoveRing() {
    if (ring.IsValid()) engine::Destroy(ring.Get());
    // Cleared at once, so that Update sees no ring and can make the next one in the same frame.
    ring = nullptr;
}

}  // namespace numhop
