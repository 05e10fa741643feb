// How far the game's loading screen is, for a page that draws a bar of its own until the
// game's shows (docs/web.md, numhop_loading_progress).
#pragma once

#include "engine/engine.h"

namespace app {

/// Before the game's first frame.
constexpr float LOADING_NOT_STARTED = -1.0f;
/// Once the loading screen is hidden.
constexpr float LOADING_DONE = 2.0f;

/// LOADING_NOT_STARTED without a world or before its first frame ran, the loading bar's
/// value (0 to 1) while the loading screen shows, LOADING_DONE once it is hidden.
float LoadingProgress(const engine::Engine* world);

}  // namespace app
