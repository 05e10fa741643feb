// The about view, opened from the settings: the game's name and icon, its version and
// licence, and what it is made with.
#pragma once

#include <functional>

#include "engine/scene_object.h"

namespace numhop {

/// Builds the view under `canvas`, hidden, after what is there; the function returned
/// shows it.
std::function<void()> BuildAboutPanel(engine::SceneObject* canvas);

}  // namespace numhop
