#include "engine/ui/rect_transform.h"

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

// A rect on the screen, with the screen pixels one reference pixel spans inside it.
struct Placement {
    Rect rect;
    glm::vec2 scale{0.0f};
    bool underCanvas = false;
    /// What is placed inside takes its mirror image: a right-to-left interface.
    bool mirrored = false;
};

bool KeepsDirection(const RectTransform* layout) { return layout && layout->keepsDirection; }

bool InterfaceMirrored() {
    const Engine* engine = Engine::CurrentOrNull();
    return engine && engine->interfaceRightToLeft;
}

// Across the upright middle line of `frame`: the same as placing the rect with its anchors,
// pivot and offsets taken from the other side (x to 1 - x, x to -x), only once, at the end.
Rect MirrorIn(const Rect& rect, const Rect& frame) {
    float left = 2.0f * frame.position.x + frame.size.x - rect.position.x - rect.size.x;
    return {{left, rect.position.y}, rect.size};
}

// A rect at x 100, 200 wide, doubled about pivot 0.5 keeps x 200 fixed and becomes 400 wide from x
// 0.
Rect ScaleAbout(const Rect& rect, glm::vec2 pivot, glm::vec2 scale) {
    glm::vec2 fixed = rect.position + pivot * rect.size;
    glm::vec2 size = rect.size * scale;
    return {fixed - pivot * size, size};
}

// In a parent from x 0, 1000 wide, at scale 1, with anchors and pivot 0.5, sizeDelta 100 and
// anchoredPosition 20 put the pivot at 520 and the left edge at 470.
Rect Place(const RectTransform& layout, const Placement& parent) {
    glm::vec2 from = parent.rect.position + layout.anchorMin * parent.rect.size;
    glm::vec2 to = parent.rect.position + layout.anchorMax * parent.rect.size;
    glm::vec2 size = to - from + layout.sizeDelta * parent.scale;
    glm::vec2 pivotAt = glm::mix(from, to, layout.pivot) + layout.anchoredPosition * parent.scale;
    return {pivotAt - layout.pivot * size, size};
}

Placement PlacementOf(const SceneObject& object, glm::vec2 screenSize) {
    const auto* layout = object.GetComponent<RectTransform>();
    if (object.GetComponent<Canvas>())
        return {{glm::vec2(0.0f), screenSize},
                glm::vec2(Canvas::ScaleFor(screenSize)),
                true,
                InterfaceMirrored() && !KeepsDirection(layout)};
    if (!object.Parent()) return {};
    Placement parent = PlacementOf(*object.Parent(), screenSize);
    if (!parent.underCanvas) return parent;
    glm::vec2 scale(object.transform.localScale);
    Rect rect = layout ? Place(*layout, parent) : parent.rect;
    // Code that slides an element (a toggle's knob) moves its local position: reference
    // pixels on top of the layout, y down like the rest.
    rect.position += glm::vec2(object.transform.localPosition) * parent.scale;
    glm::vec2 pivot = layout ? layout->pivot : glm::vec2(0.5f);
    rect = ScaleAbout(rect, pivot, scale);
    bool mirrored = parent.mirrored && !KeepsDirection(layout);
    if (mirrored) rect = MirrorIn(rect, parent.rect);
    return {rect, parent.scale * scale, true, mirrored};
}

}  // namespace

bool Rect::Contains(glm::vec2 point) const {
    glm::vec2 end = position + size;
    return point.x >= position.x && point.y >= position.y && point.x < end.x && point.y < end.y;
}

void RectTransform::Stretch() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    sizeDelta = glm::vec2(0.0f);
    anchoredPosition = glm::vec2(0.0f);
}

Rect RectTransform::GetScreenRect(glm::vec2 screenSize) const {
    if (!Owner()) return {};
    return engine::GetScreenRect(*Owner(), screenSize);
}

Rect GetScreenRect(const SceneObject& object, glm::vec2 screenSize) {
    return PlacementOf(object, screenSize).rect;
}

}  // namespace engine
