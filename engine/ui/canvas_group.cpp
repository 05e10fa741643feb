/*
 * Folds the groups on an object and its ancestors into one state, starting from opaque and
 * tappable.
 */
#include "engine/ui/canvas_group.h"

#include "engine/scene_object.h"

namespace engine {

GroupState GetGroupState(const SceneObject& object) {
    GroupState state;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        const auto* group = o->GetComponent<CanvasGroup>();
        if (!group) continue;
        // Alphas of 0.5 here and 0.5 above give 0.25, while one false flag anywhere on the way up
        // is final.
        state.alpha *= group->alpha;
        state.interactable = state.interactable && group->interactable;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
    return state;
}

}  // namespace engine
