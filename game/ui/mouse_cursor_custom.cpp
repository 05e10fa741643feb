#include "game/ui/mouse_cursor_custom.h"

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace numhop {

namespace {

/// Puts `root` and its animated children into the pose at the clip's first frame.
void ApplyClipStart(const engine::AnimationClip& clip, engine::SceneObject& root) {
    for (const engine::AnimationTrack& track : clip.tracks) {
        if (track.keys.empty()) continue;
        engine::SceneObject* target = engine::FindAnimatedObject(root, track.path);
        if (target) engine::ApplyAnimatedValue(*target, track.property, clip.Sample(track, 0.0f));
    }
}

}  // namespace

void MouseCursorCustom::Start() {
    systemPointerHidden = true;
    engine::Engine::Current().showSystemPointer = false;
    anim = Owner()->GetComponent<engine::Animation>();
    // It stands where the pointer is, in every reading direction.
    if (auto* rect = Owner()->GetComponent<engine::RectTransform>()) rect->keepsDirection = true;
}

void MouseCursorCustom::Update() {
    const engine::Input& input = engine::GameInput();
    // The interface's world units are reference pixels, so the pointer's screen pixels are
    // scaled into them.
    glm::vec2 pointer =
        input.PointerPosition() / engine::Canvas::ScaleFor(engine::Engine::Current().screenSize);
    Owner()->transform.SetPosition({pointer.x, pointer.y, 0.0f});
    // A pointer that is not over the window has no place in it to show.
    // Kept between frames; looked up again once the kept one is gone (a group added later
    // is still found) or belongs to another object (this one was copied).
    if (!group.IsValid() || group->Owner() != Owner())
        group = Owner()->GetComponent<engine::CanvasGroup>();
    if (group.IsValid()) group->alpha = input.IsPointerOver() ? 1.0f : 0.0f;
    // With reduced motion the pointer only follows; a press does not animate it.
    if (input.GetPointerDown() && !engine::Engine::Current().reducedMotion) Replay();
}

void MouseCursorCustom::OnDisable() { engine::Engine::Current().showSystemPointer = true; }

void MouseCursorCustom::Replay() {
    engine::Animation* animation = anim.TryGet();
    if (!animation) return;
    animation->Stop();
    if (animation->clip) ApplyClipStart(*animation->clip, *Owner());
    animation->Play();
}

}  // namespace numhop
