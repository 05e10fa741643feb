// A drawn pointer in place of the system one: it follows the pointer and replays its
// animation from the first frame on each press, unless the player asked for reduced motion.
#pragma once

#include "engine/animation.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas_group.h"

namespace numhop {

/// Its world position is set to the pointer in screen pixels. A drawn cursor is an element
/// of a canvas hung from its top left corner (anchors and pivot at 0, 0): its anchored
/// position follows the pointer too, in reference pixels; a right-to-left interface does not
/// mirror it. A CanvasGroup on it shows it only while the pointer is over the window.
class MouseCursorCustom : public engine::Cloneable<MouseCursorCustom, engine::Behaviour> {
public:
    /// Held for the scene; nothing reads it.
    engine::Ref<engine::SceneObject> clickEffect;
    /// The animation on this object; taken at start.
    engine::Ref<engine::Animation> anim;
    /// Set at start: the window hides the system pointer while a cursor has set it.
    bool systemPointerHidden = false;

    void Start() override;
    void Update() override;
    /// The system's pointer comes back while no drawn one follows the mouse.
    void OnDisable() override;

private:
    void Replay();

    /// The CanvasGroup on this object, kept from frame to frame.
    engine::Ref<engine::CanvasGroup> group;
};

}  // namespace numhop
