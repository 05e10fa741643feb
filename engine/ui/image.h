// A filled rect of the interface: panels, covers, bars and icons.
#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"

namespace engine {

class Image : public Cloneable<Image, Component> {
public:
    /// RGBA, 0 to 1; the alpha of the groups above multiplies it when drawn.
    glm::vec4 color{1.0f};
    /// False: taps pass through the image to whatever lies under it.
    bool raycastTarget = true;
};

}  // namespace engine
