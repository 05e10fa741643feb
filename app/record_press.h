// What a recording writes for a press of the pointer: the board cell or the button it hit,
// when the script's own `tap` or `click` step would hit the same, else the screen point.
#pragma once

#include <glm/glm.hpp>

#include <string>

#include "engine/engine.h"

namespace app {

/// The script step ("tap X Y", "click NAME" or "press X Y") for a press at `point` as
/// the frame about to run sees it: call it before the frame, when a script's steps are
/// turned into input too. A cell or a button is named only when the step's own press
/// point, which a replay at any screen size takes, hits the same cell or button now.
std::string PressStep(engine::Engine& world, glm::vec2 point);

}  // namespace app
