/*
 * Finds the interface element under a screen point and clicks the button it belongs to. Canvases
 * are tried from the topmost down, and within each one the tap targets are gathered in tree order
 * and tested backwards, so that later elements win over earlier ones and children over their
 * parents. The first target that holds the point ends the search, whether or not a click follows.
 */
#include "engine/ui/ui_input.h"

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

bool IsTapTarget(const SceneObject& object) {
    // A button is a target even without an image, or with one that lets taps through.
    if (object.GetComponent<Button>()) return true;
    const auto* image = object.GetComponent<Image>();
    return image && image->raycastTarget;
}

// Objects destroyed by an earlier tap of the same frame are gone for the next one.
bool IsShown(const SceneObject& object) {
    return object.IsActiveSelf() && !object.IsPendingDestroy();
}

void CollectTargets(SceneObject& object, bool isRoot, std::vector<SceneObject*>& out) {
    // Returning here leaves out the whole subtree, so children of a hidden object are not visited.
    if (!IsShown(object)) return;
    // SortedCanvases lists nested canvases too; collecting their elements here as well would test
    // them at the outer canvas's place in the order.
    if (!isRoot && object.GetComponent<Canvas>()) return;  // sorted on its own
    if (IsTapTarget(object)) out.push_back(&object);
    for (const auto& child : object.Children()) CollectTargets(*child, false, out);
}

// Topmost first.
std::vector<const Canvas*> SortedCanvases(const SceneManager& scenes) {
    std::vector<const Canvas*> canvases;
    for (SceneObject* root : scenes.Roots(SceneManager::Kept::Include))
        for (const Canvas* canvas : root->GetComponentsInChildren<Canvas>())
            if (!canvas->Owner()->IsPendingDestroy()) canvases.push_back(canvas);
    // Among equal sort orders the later canvas lies on top, so the list is reversed before the
    // stable sort: A (0), B (5), C (0) becomes C, B, A and then B, C, A.
    std::reverse(canvases.begin(), canvases.end());
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder > b->sortOrder; });
    return canvases;
}

}  // namespace

SceneObject* RaycastInterface(const SceneManager& scenes, glm::vec2 screen, glm::vec2 screenSize) {
    std::vector<SceneObject*> targets;
    for (const Canvas* canvas : SortedCanvases(scenes)) {
        targets.clear();
        CollectTargets(*canvas->Owner(), true, targets);
        for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
            // The search goes on to whatever lies beneath, in this canvas or a lower one.
            if (!GetGroupState(**it).blocksRaycasts) continue;
            if (GetScreenRect(**it, screenSize).Contains(screen)) return *it;
        }
    }
    return nullptr;
}

SceneObject* DispatchInterfaceTap(const SceneManager& scenes, glm::vec2 screen,
                                  glm::vec2 screenSize) {
    SceneObject* hit = RaycastInterface(scenes, screen, screenSize);
    if (!hit) return nullptr;
    Button* button = hit->GetComponentInParent<Button>();
    // The groups are read from the element hit, not from the button, so a group between the two
    // can also hold back the click.
    if (button && button->interactable && GetGroupState(*hit).interactable) {
        button->onClick.Invoke();
        Engine::Current().buttonClicked.Invoke();
    }
    // Returned even when nothing was clicked, so the caller can tell that the interface took the
    // tap.
    return hit;
}

Button* FindShownButton(const SceneManager& scenes, std::string_view name) {
    for (SceneObject* root : scenes.Roots(SceneManager::Kept::Include))
        for (Button* button : root->GetComponentsInChildren<Button>())
            if (button->Owner()->name == name) return button;
    return nullptr;
}

glm::vec2 GetClickPoint(const Button& button, glm::vec2 screenSize) {
    // TapReaches tests this same point.
    return GetScreenRect(*button.Owner(), screenSize).Center();
}

}  // namespace engine
