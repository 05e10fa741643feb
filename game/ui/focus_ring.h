// The ring that shows which button the keys act on: a rounded outline round the button that
// holds the engine's focus, hidden while none does.
#pragma once

#include <glm/glm.hpp>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/scene_object.h"

namespace numhop {

/// Each frame it checks the focus (which drops once a tap no longer reaches its button) and
/// hangs the ring under the focused button, so the ring moves, scales and fades with it and
/// with the panel it lies on.
class FocusRing : public engine::Cloneable<FocusRing, engine::Behaviour> {
public:
    glm::vec4 color{1.0f};
    /// Reference pixels: the outline's width, and how far it stands off the button's edge.
    float width = 4.0f;
    float gap = 8.0f;
    /// The corners of a button whose image has square ones (a drawing, a whole screen).
    float cornerRadius = 24.0f;

    void Update() override;

    /// The ring, while a button holds the focus; null otherwise.
    engine::SceneObject* Ring() const { return ring.TryGet(); }

private:
    void MakeRing(engine::SceneObject& button);
    void Fit(engine::SceneObject& button);
    void RemoveRing();

    engine::Ref<engine::SceneObject> ring;
};

}  // namespace numhop
