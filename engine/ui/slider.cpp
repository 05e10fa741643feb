/*
 * Holds a value and mirrors it into the fill child's right anchor, looking the child up by path at
 * each change.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/animation.h"
#include "engine/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Slider::SetValue(float newValue) {
    // Not a number is tested first: both of std::clamp's comparisons are false for it, so it would
    // pass through.
    value = std::isnan(newValue) ? 0.0f : std::clamp(newValue, 0.0f, 1.0f);
    UpdateFill();
}

void Slider::UpdateFill() const {
    if (!Owner() || fillPath.empty()) return;
    SceneObject* fill = FindAnimatedObject(*Owner(), fillPath);
    auto* rect = fill ? fill->GetComponent<RectTransform>() : nullptr;
    if (rect) rect->anchorMax.x = value;
}

}  // namespace engine
