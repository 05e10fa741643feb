// The keys of the HUD's panels: Esc closes the notice, the leaderboard, the privacy page, the
// about view and the settings; Space and Enter close the notice and the leaderboard, and go
// on to the next level.
#pragma once

#include "engine/scene_object.h"

namespace numhop {

/// Adds the keys' behaviour to the HUD's canvas.
void AddHudKeys(engine::SceneObject* canvas);

}  // namespace numhop
