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
#include "game/assets/corner_radii.h"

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
/// Rounds the corners of the image on `object` to `radius` (corner_radii.h) and lifts it
/// from what lies under it with the interface's soft shadow.
void Raise(engine::SceneObject* object, float radius);
/// An image of the game's art `art` that lets taps through; without the art, a rect in
/// `plainColor` shows instead.
engine::Image* AddArt(engine::SceneObject* object, const char* art, glm::vec4 plainColor);
/// The same for one of the icons drawn in one light colour, tinted `tint` (game_art.h).
engine::Image* AddIcon(engine::SceneObject* object, const char* art, glm::vec4 tint);
engine::Text* Label(engine::SceneObject* parent, const std::string& name, const std::string& text,
                    float fontSize, Place place, glm::vec4 color = glm::vec4(1.0f));
/// A coloured button; `onClick` is bound as the scene's listener.
engine::Button* MakeButton(engine::SceneObject* parent, const std::string& name, Place place,
                           glm::vec4 color, std::function<void()> onClick = nullptr);

}  // namespace ui
}  // namespace numhop
