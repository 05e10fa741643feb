// The privacy page, opened from the settings: what stays on the device, that nothing is
// sent, and the folder to delete to remove it all.
#pragma once

#include <functional>

#include "engine/scene_object.h"

namespace numhop {

/// Builds the page under `canvas`, hidden, after what is there; the function returned
/// shows it, with where the save lives as the engine knows it then.
std::function<void()> BuildPrivacyPanel(engine::SceneObject* canvas);

}  // namespace numhop
