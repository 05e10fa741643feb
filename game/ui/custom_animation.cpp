#include "game/ui/custom_animation.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/time.h"
#include "engine/ui/canvas_group.h"

namespace numhop {

namespace {

/// Scale lost per second of the fixed step; the fixed step of 0.02 makes 2 a frame.
constexpr float SHRINK_SPEED = 100.0f;
/// A move ends once its object is this close to the destination, in local units.
constexpr float MOVE_END_DISTANCE = 0.1f;

bool ReducedMotion() { return engine::Engine::Current().reducedMotion; }

engine::Ref<engine::CanvasGroup> GroupOf(const engine::Ref<engine::SceneObject>& object) {
    engine::SceneObject* found = object.TryGet();
    return found ? found->GetComponent<engine::CanvasGroup>() : nullptr;
}

/// Holds the instance's move flag for as long as a move runs. It is cleared also when the
/// move is stopped before its end (its owner hidden or destroyed), else every later move of
/// the instance would wait for it for ever.
class MoveFlag {
public:
    explicit MoveFlag(bool& flag) : flag(flag) { flag = true; }
    ~MoveFlag() { flag = false; }
    MoveFlag(const MoveFlag&) = delete;
    MoveFlag& operator=(const MoveFlag&) = delete;

private:
    bool& flag;
};

}  // namespace

engine::Routine CustomAnimation::FadeIn(engine::Ref<engine::SceneObject> gameObject, float speed) {
    engine::Ref<engine::CanvasGroup> group = GroupOf(gameObject);
    if (!group.IsValid()) co_return;
    // With reduced motion the group shows at 1 from the first step on, and the fade keeps
    // its frames: `level` steps as the alpha would, and the group takes it once it is there.
    const bool cut = ReducedMotion();
    float level = group->alpha;
    while (level < 1.0f) {
        level += speed * engine::GameTime().fixedDeltaTime;
        group->alpha = cut ? std::max(level, 1.0f) : level;
        co_await engine::NextFrame{};
        if (!group.IsValid()) co_return;
        if (!cut) level = group->alpha;  // other fades of the group add their steps
    }
    group->interactable = true;
    group->blocksRaycasts = true;
    co_await engine::NextFrame{};
}

engine::Routine CustomAnimation::FadeOut(engine::Ref<engine::SceneObject> gameObject, float speed) {
    engine::Ref<engine::CanvasGroup> group = GroupOf(gameObject);
    if (!group.IsValid()) co_return;
    group->interactable = false;
    group->blocksRaycasts = false;
    // With reduced motion the group is at 0 from the first step on, as FadeIn cuts to 1.
    const bool cut = ReducedMotion();
    float level = group->alpha;
    while (level > 0.0f) {
        level -= speed * engine::GameTime().fixedDeltaTime;
        group->alpha = cut ? std::min(level, 0.0f) : level;
        co_await engine::NextFrame{};
        if (!group.IsValid()) co_return;
        if (!cut) level = group->alpha;
    }
    co_await engine::NextFrame{};
}

engine::Routine CustomAnimation::ScaleToZero(engine::Ref<engine::SceneObject> gameObject) {
    engine::SceneObject* object = gameObject.TryGet();
    while (object && object->transform.localScale.x > 0.0f) {
        float d = SHRINK_SPEED * engine::GameTime().fixedDeltaTime;
        // Only x is tested, so a thinner y or z may pass below 0 first.
        glm::vec3 s = object->transform.localScale - glm::vec3(d);
        if (s.x < 0.0f) s = glm::vec3(0.0f);
        object->transform.localScale = s;
        co_await engine::NextFrame{};
        object = gameObject.TryGet();
    }
    if (!object) co_return;
    object->SetActive(false);
    co_await engine::NextFrame{};
}

engine::Routine CustomAnimation::MoveObjectLerpAnimation(
    engine::Ref<engine::SceneObject> objectToMove, glm::vec3 destination, float speed) {
    while (isCoroutineRunning) co_await engine::NextFrame{};
    MoveFlag running(isCoroutineRunning);
    engine::SceneObject* object = objectToMove.TryGet();
    while (object &&
           glm::distance(destination, object->transform.localPosition) > MOVE_END_DISTANCE) {
        float t = std::clamp(speed * engine::GameTime().unscaledDeltaTime, 0.0f, 1.0f);
        glm::vec3 p = object->transform.localPosition;
        object->transform.localPosition = p + (destination - p) * t;
        co_await engine::NextFrame{};
        object = objectToMove.TryGet();
    }
}

engine::Routine CustomAnimation::DelayedGameObjectDisable(
    engine::Ref<engine::SceneObject> gameObject, float delay) {
    co_await engine::WaitForSeconds{delay};
    if (engine::SceneObject* object = gameObject.TryGet()) object->SetActive(false);
}

engine::Routine CustomAnimation::DelayedGameObjectEnable(
    engine::Ref<engine::SceneObject> gameObject, float delay) {
    co_await engine::WaitForSeconds{delay};
    if (engine::SceneObject* object = gameObject.TryGet()) object->SetActive(true);
}

engine::Routine CustomAnimation::DelayedButtonInteractable(engine::Ref<engine::Button> button,
                                                           float delay, bool state) {
    co_await engine::WaitForSeconds{delay};
    if (engine::Button* found = button.TryGet()) found->interactable = state;
}

}  // namespace numhop
