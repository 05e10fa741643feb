// The colour the game shows behind its scenes.
#pragma once

#include <glm/glm.hpp>

namespace numhop {

/// What the window shows as it opens, what every frame is cleared to, and the loading
/// screen's colour: the start shows one colour throughout.
constexpr glm::vec4 BACKGROUND_COLOR{0.11f, 0.13f, 0.20f, 1.0f};

}  // namespace numhop
