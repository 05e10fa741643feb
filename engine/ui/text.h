// A text field of the interface: the game sets its text; the renderer draws it.
#pragma once

#include <glm/glm.hpp>

#include <string>

#include "engine/component.h"

namespace engine {

class Text final : public Cloneable<Text, Component> {
public:
    static constexpr ComponentKind KIND = ComponentKind::Text;
    ComponentKind Kind() const override { return KIND; }

    std::string text;        ///< UTF-8
    float fontSize = 48.0f;  ///< reference pixels
    glm::vec4 color{1.0f};
};

}  // namespace engine
