// Taps on the interface. A tap goes here first and reaches the 3D board only when it hits
// no interface element.
//
// The elements are the shown objects under a canvas that carry a Button, or an Image that
// is a raycast target. The topmost element under the tap is hit: canvases with a higher sort
// order first (equal ones: the later in scene order, depth first, with the objects kept
// across loads after the loaded scenes, as they are drawn), and inside one canvas
// the later in depth-first order, so a child lies over its parent and a later sibling over
// an earlier one. An element inside a group that does not block raycasts is passed over.
// When the element hit is, or lies inside, a button, that nearest button clicks if it and
// the element's groups are interactable.
#pragma once

#include <glm/glm.hpp>

#include <string_view>

namespace engine {

class Button;
class SceneManager;
class SceneObject;

/// The topmost element under a screen point (pixels, origin top left), or null.
SceneObject* RaycastInterface(const SceneManager& scenes, glm::vec2 screen, glm::vec2 screenSize);

/// Hits the interface and clicks the button hit, as above. Returns the element hit: when it
/// is null the tap is the board's.
SceneObject* DispatchInterfaceTap(const SceneManager& scenes, glm::vec2 screen,
                                  glm::vec2 screenSize);

/// The first shown object named `name` that carries a Button, in scene order then depth
/// first; null when there is none.
Button* FindShownButton(const SceneManager& scenes, std::string_view name);

/// Where to tap to click `button`: the centre of its rect on the screen. What lies on top
/// there gets the tap, as it would a finger's.
glm::vec2 GetClickPoint(const Button& button, glm::vec2 screenSize);

}  // namespace engine
