// A group setting for an interface subtree: how opaque it is and whether taps reach it.
#pragma once

#include "engine/component.h"

namespace engine {

class SceneObject;

class CanvasGroup final : public Cloneable<CanvasGroup, Component> {
public:
    static constexpr ComponentKind KIND = ComponentKind::CanvasGroup;
    ComponentKind Kind() const override { return KIND; }

    /// 0 is transparent, 1 opaque. Taps do not look at it: a faded-out panel still stops
    /// them until blocksRaycasts is turned off.
    float alpha = 1.0f;
    /// False: taps still stop at the elements inside, but their buttons do not click.
    bool interactable = true;
    /// False: taps pass through every element inside to whatever lies under it.
    bool blocksRaycasts = true;
};

/// The groups on an object and on all its ancestors taken together.
struct GroupState {
    float alpha = 1.0f;  ///< the product of the alphas
    bool interactable = true;
    bool blocksRaycasts = true;
};

GroupState GetGroupState(const SceneObject& object);

}  // namespace engine
