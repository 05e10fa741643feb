// Keeps a card of the interface whole on a screen too small for it.
#pragma once

#include "engine/behaviour.h"

namespace engine {

/// On an element under a canvas: scales it down about its pivot, children included, just
/// enough for its rect to fit inside the screen with `margin` reference pixels to spare on
/// every side, and back up to its own size when there is room; it never grows past that.
/// It works through the element's local scale, so what is drawn and what a tap hits stay
/// one. It follows each change of the screen's size and of the canvas's scale.
class FitInCanvas : public Cloneable<FitInCanvas, Behaviour> {
public:
    float margin = 30.0f;

    void OnEnable() override { Fit(); }
    void Update() override { Fit(); }

private:
    void Fit();
};

}  // namespace engine
