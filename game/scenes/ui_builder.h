// Small helpers for laying out the interface in code, in reference pixels (1080 x 1920,
// y down from the top left corner).
#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <string>

#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace numhop {

/// Where a rect hangs in its parent: its anchor (also its pivot), offset and size.
struct Place {
    glm::vec2 anchor{0.5f};
    glm::vec2 offset{0.0f};
    glm::vec2 size{100.0f};
};

namespace places {
constexpr glm::vec2 TOP_LEFT{0.0f, 0.0f};
constexpr glm::vec2 TOP{0.5f, 0.0f};
constexpr glm::vec2 TOP_RIGHT{1.0f, 0.0f};
constexpr glm::vec2 CENTRE{0.5f, 0.5f};
constexpr glm::vec2 BOTTOM{0.5f, 1.0f};
}  // namespace places

namespace ui {

/// An empty interface object placed in its parent.
engine::SceneObject* Panel(engine::SceneObject* parent, const std::string& name, Place place);
/// An object that fills its parent.
engine::SceneObject* FullScreen(engine::SceneObject* parent, const std::string& name);
engine::Image* AddImage(engine::SceneObject* object, glm::vec4 color);
/// An image of the game's art `art` that lets taps through; without the art, a rect in
/// `plainColor` shows instead.
/// Corner radii of the interface, in reference pixels: one family for every rounded shape.
inline constexpr float PANEL_RADIUS = 32.0f;
inline constexpr float BUTTON_RADIUS = 24.0f;
inline constexpr float CHIP_RADIUS = 12.0f;
/// Rounds the corners of the image on `object` to `radius` and lifts it from what lies
/// under it with the interface's soft shadow.
void Raise(engine::SceneObject* object, float radius);
engine::Image* AddArt(engine::SceneObject* object, const char* art, glm::vec4 plainColor);
engine::Text* Label(engine::SceneObject* parent, const std::string& name, const std::string& text,
                    float fontSize, Place place, glm::vec4 color = glm::vec4(1.0f));
/// A coloured button; `onClick` is bound as the scene's listener.
engine::Button* MakeButton(engine::SceneObject* parent, const std::string& name, Place place,
                           glm::vec4 color, std::function<void()> onClick = nullptr);

}  // namespace ui
}  // namespace numhop
