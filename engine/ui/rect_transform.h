// Placement of an interface element inside its parent's rect, in reference pixels.
//
// Everything runs y down, like the screen: anchor (0, 0) is the parent's top left corner
// and (1, 1) its bottom right. Rotation is not taken into account.
#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"

namespace engine {

class SceneObject;

struct Rect {
    glm::vec2 position{0.0f};  ///< the top left corner
    glm::vec2 size{0.0f};

    glm::vec2 Center() const { return position + size * 0.5f; }
    /// The top and left edges are inside, the bottom and right ones are not, so two rects
    /// side by side never both hold a point.
    bool Contains(glm::vec2 point) const;
};

class RectTransform final : public Cloneable<RectTransform, Component> {
public:
    static constexpr ComponentKind KIND = ComponentKind::RectTransform;
    ComponentKind Kind() const override { return KIND; }

    /// Fractions of the parent's rect where the rect's corners are pinned; when they are
    /// equal the rect hangs from one point and keeps its size as the parent grows.
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    /// The point of the rect, as fractions of it, that sits at the anchors; scaling keeps
    /// it in place.
    glm::vec2 pivot{0.5f};
    /// Reference pixels from the anchors to the pivot.
    glm::vec2 anchoredPosition{0.0f};
    /// Reference pixels added to the span between the anchors: the whole size when the
    /// anchors are equal, an inset (negative) or outset when they are apart.
    glm::vec2 sizeDelta{100.0f};
    /// True: in a right-to-left interface this rect and everything under it are placed as
    /// they are left to right, inside the parent's (mirrored) rect: for what stands at a
    /// point of the screen, such as a pointer or a mark over a card of the world.
    bool keepsDirection = false;

    /// Pins all four corners to the parent's, so the rect fills it.
    void Stretch();
    Rect GetScreenRect(glm::vec2 screenSize) const;
};

/// The rect of `object` on the screen in pixels, origin top left, through its parents up to
/// the nearest canvas. An object without a RectTransform fills its parent's rect. The local
/// position of each object's transform moves its rect by that many reference pixels (x and
/// y, y down), and its local scale scales the rect about its pivot, children included. An
/// object under no canvas has an empty rect.
///
/// In a right-to-left interface (Engine::interfaceRightToLeft) each rect is the mirror image
/// of its left-to-right self across the upright middle line of its parent's rect: as if
/// every anchor, pivot and local position were taken from the other side (x to 1 - x, and
/// offsets x to -x). So the whole tree mirrors about its canvas, the slides of local
/// positions included, while a text's own letters and an image's art are drawn unturned.
/// A rect that keeps its direction, and its subtree, are left out.
Rect GetScreenRect(const SceneObject& object, glm::vec2 screenSize);

}  // namespace engine
