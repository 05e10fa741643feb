// The keys of the HUD's panels: Esc closes the notice, the leaderboard, the privacy page, the
// about view and the settings, and leaves the win panel; Space and Enter close the notice and
// the leaderboard, and go on to the next level; Tab and Shift+Tab move a ring through the
// buttons, and Space and Enter press the one it is on.
#pragma once

#include "engine/scene_object.h"

namespace numhop {

/// Adds the keys' behaviour to the HUD's canvas.
void AddHudKeys(engine::SceneObject* canvas);
/// Adds the ring of the keys' focus; after the keys, so it shows the focus they leave.
void AddFocusRing(engine::SceneObject* canvas);

}  // namespace numhop
