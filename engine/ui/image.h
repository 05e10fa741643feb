// A filled rect of the interface: panels, covers, bars and icons.
#pragma once

#include <glm/glm.hpp>

#include <string>

#include "engine/component.h"

namespace engine {

class Image final : public Cloneable<Image, Component> {
public:
    static constexpr ComponentKind KIND = ComponentKind::Image;
    ComponentKind Kind() const override { return KIND; }

    /// RGBA, 0 to 1; the alpha of the groups above multiplies it when drawn.
    glm::vec4 color{1.0f};
    /// False: taps pass through the image to whatever lies under it.
    bool raycastTarget = true;
    /// The name of the engine's art drawn in the rect, rasterised at the rect's size before
    /// the scales of animations; empty, or art the engine does not hold: a filled rect in
    /// `color`. The art keeps its own colours and takes only the alpha of `color`,
    /// unless `tintArt` multiplies them by all of it.
    std::string art;
    bool tintArt = false;
    /// Reference pixels: the filled rect's corners are rounded to this radius, at most half
    /// its shorter side, with a smooth edge.
    float cornerRadius = 0.0f;
    /// Reference pixels: above 0, the filled rect is only a band this wide inside its edge,
    /// following its rounded corners: an outline.
    float outlineWidth = 0.0f;
    /// True: a soft shadow falls below the image, the one shadow of the interface.
    bool dropShadow = false;
};

}  // namespace engine
