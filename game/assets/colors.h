// The colours the game shows behind its scenes.
#pragma once

#include <glm/glm.hpp>

namespace numhop {

/// What the window shows as it opens, what every frame is cleared to, and the loading
/// screen's colour: the start shows one colour throughout.
constexpr glm::vec4 BACKGROUND_COLOR{0.11f, 0.13f, 0.20f, 1.0f};
/// Behind the board once it shows: a quiet fall from the background colour to darker.
constexpr glm::vec4 BACKDROP_TOP{0.102f, 0.122f, 0.2f, 1.0f};       // #1A1F33
constexpr glm::vec4 BACKDROP_BOTTOM{0.067f, 0.078f, 0.122f, 1.0f};  // #11141F

}  // namespace numhop
