// A drawn pointer in place of the system one: it follows the pointer and replays its
// animation from the first frame on each press.
#pragma once

#include "engine/animation.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/scene_object.h"

namespace numhop {

/// Its object should sit on an interface layer whose world positions are screen pixels.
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

private:
    void Replay();
};

}  // namespace numhop
