// Hides its object after the first frame in which it was shown, once the start hooks of
// everything under it have run. The settings panel carries it, so that its toggles apply
// their stored state when the game starts, not only when the panel is first opened.
#pragma once

#include "engine/behaviour.h"

namespace numhop {

class HideAfterFirstFrame : public engine::Cloneable<HideAfterFirstFrame, engine::Behaviour> {
public:
    void Update() override;

private:
    bool done = false;
};

}  // namespace numhop
