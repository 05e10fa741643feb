// A text field of the interface: the game sets its text; the renderer draws it.
#pragma once

#include <glm/glm.hpp>

#include <string>

#include "engine/component.h"

namespace engine {

class Text : public Cloneable<Text, Component> {
public:
    std::string text;        ///< UTF-8
    float fontSize = 48.0f;  ///< reference pixels
    glm::vec4 color{1.0f};
};

}  // namespace engine
