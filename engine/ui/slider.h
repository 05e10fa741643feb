// A bar that shows a value from 0 to 1, such as the loading progress.
#pragma once

#include <string>

#include "engine/component.h"

namespace engine {

class Slider : public Cloneable<Slider, Component> {
public:
    /// The child, by path as in animation tracks, whose RectTransform shows the value: its
    /// right anchor is set to the value, so a fill pinned to the bar's left edge with
    /// anchorMin.x 0 and sizeDelta.x 0 covers that fraction of the bar. Empty: no fill.
    std::string fillPath = "Fill";

    float Value() const { return value; }
    /// Kept within 0 to 1 (not a number counts as 0); the fill follows at once, when the
    /// slider is on an object that has it.
    void SetValue(float newValue);

private:
    void UpdateFill() const;

    float value = 0.0f;
};

}  // namespace engine
