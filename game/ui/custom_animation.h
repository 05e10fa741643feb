// Timed routines for interface objects: fades of a canvas group, a shrink to nothing, an
// eased move and a delayed hide, show or enable. Each call only makes the routine; the
// behaviour that owns the instance starts it: `StartRoutine(animator.FadeIn(panel, 2))`.
// With the engine's reducedMotion a fade cuts: the group shows its end alpha from the first
// step, and the routine still takes the fade's frames before it sets the group's flags.
#pragma once

#include <glm/glm.hpp>

#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"

namespace numhop {

/// Keep it by value in the behaviour that starts its routines: they stop with that
/// behaviour, so they never outlive the instance they read. A routine whose object is
/// gone ends at its next step.
class CustomAnimation {
public:
    /// Set while a move made by this instance moves its object; later moves wait for it.
    bool isCoroutineRunning = false;

    /// Raises the alpha of the object's CanvasGroup by speed × the fixed step a frame until
    /// it is at least 1 (not clamped), then makes the group interactable and blocking taps.
    /// The object must already be shown.
    engine::Routine FadeIn(engine::Ref<engine::SceneObject> gameObject, float speed);
    /// Makes the group non-interactable and let taps through at once, then lowers its alpha
    /// by speed × the fixed step a frame until it is at most 0. The object stays shown.
    engine::Routine FadeOut(engine::Ref<engine::SceneObject> gameObject, float speed);
    /// Shrinks the local scale by 100 × the fixed step a frame until x reaches 0, then hides
    /// the object.
    engine::Routine ScaleToZero(engine::Ref<engine::SceneObject> gameObject);
    /// After any earlier move of this instance has ended, eases the object's local position
    /// toward `destination` by speed × the unscaled frame time a frame, until it is within
    /// 0.1; it runs at time scale 0 and is not snapped onto the destination.
    engine::Routine MoveObjectLerpAnimation(engine::Ref<engine::SceneObject> objectToMove,
                                            glm::vec3 destination, float speed);
    /// Hides the object after `delay` game seconds.
    engine::Routine DelayedGameObjectDisable(engine::Ref<engine::SceneObject> gameObject,
                                             float delay);
    /// Shows the object after `delay` game seconds.
    engine::Routine DelayedGameObjectEnable(engine::Ref<engine::SceneObject> gameObject,
                                            float delay);
    /// Sets the button's interactable flag to `state` after `delay` game seconds.
    engine::Routine DelayedButtonInteractable(engine::Ref<engine::Button> button, float delay,
                                              bool state);
};

}  // namespace numhop
