#include "game/ui/hide_after_first_frame.h"

#include "engine/scene_object.h"

namespace numhop {

// Frame hooks run after every start hook of the frame.
void HideAfterFirstFrame::Update() {
    if (done) return;
    done = true;
    Owner()->SetActive(false);
}

}  // namespace numhop
