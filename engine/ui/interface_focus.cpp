/*
 * Moves a single focus through the buttons that a tap can reach. Each move gathers those buttons
 * afresh, sorts them into rows by their screen rects and steps from the focused one, so no list
 * has to be kept up to date as the interface changes. Reachability is decided by the same raycast
 * that serves real taps, so focus and pointer agree on what covers what. Moves and drops go to the
 * event record.
 */
#include "engine/ui/interface_focus.h"

#include <algorithm>
#include <numeric>

#include "engine/event_record.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_input.h"

namespace engine {

namespace {

float Bottom(const Rect& rect) { return rect.position.y + rect.size.y; }

// How far along its row a rect starts, growing in reading order.
float Start(const Rect& rect, ReadingDirection direction) {
    if (direction == ReadingDirection::LeftToRight) return rect.position.x;
    // The right edge, negated, so that the rect furthest to the right sorts first.
    return -(rect.position.x + rect.size.x);
}

}  // namespace

std::vector<size_t> ReadingOrder(const std::vector<Rect>& rects, ReadingDirection direction) {
    std::vector<size_t> byTop(rects.size());
    std::iota(byTop.begin(), byTop.end(), size_t{0});
    // Stable, so rects with equal tops keep the order they were passed in.
    std::stable_sort(byTop.begin(), byTop.end(),
                     [&](size_t a, size_t b) { return rects[a].position.y < rects[b].position.y; });
    std::vector<size_t> order;
    std::vector<bool> placed(rects.size(), false);
    for (size_t first : byTop) {
        if (placed[first]) continue;
        size_t rowStart = order.size();
        // The row's limit stays that of its topmost rect and does not grow as others join. With a
        // first rect from 0 to 100, one from 20 to 120 (centre 70) joins, while one from 60 to 160
        // (centre 110) starts the next row.
        float rowBottom = Bottom(rects[first]);
        for (size_t i : byTop) {
            // The first rect is let in regardless: with zero height its centre lies on its own
            // bottom edge, and it would otherwise be missing from the result.
            if (placed[i] || (i != first && rects[i].Center().y >= rowBottom)) continue;
            placed[i] = true;
            order.push_back(i);
        }
        // Sorts only the row just added; the rows before it are already in place.
        std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(rowStart), order.end(),
                         [&](size_t a, size_t b) {
                             return Start(rects[a], direction) < Start(rects[b], direction);
                         });
    }
    return order;
}

bool TapReaches(const SceneManager& scenes, const Button& button, glm::vec2 screenSize) {
    const SceneObject& owner = *button.Owner();
    if (!owner.IsActiveInHierarchy() || owner.IsPendingDestroy()) return false;
    SceneObject* hit = RaycastInterface(scenes, GetClickPoint(button, screenSize), screenSize);
    // The hit may be an image inside the button, so the nearest button from there upwards is
    // compared. A button nested in another therefore counts for itself and not for the outer one.
    return hit && hit->GetComponentInParent<Button>() == &button;
}

std::vector<Button*> ReachableButtons(const SceneManager& scenes, glm::vec2 screenSize,
                                      ReadingDirection direction) {
    std::vector<Button*> reachable;
    std::vector<Rect> rects;
    for (SceneObject* root : scenes.Roots(SceneManager::Kept::Include)) {
        for (Button* button : root->GetComponentsInChildren<Button>()) {
            if (!button->focusable || !TapReaches(scenes, *button, screenSize)) continue;
            reachable.push_back(button);
            // Kept parallel to `reachable`, so the indices from ReadingOrder pick the matching
            // buttons.
            rects.push_back(GetScreenRect(*button->Owner(), screenSize));
        }
    }
    std::vector<Button*> ordered;
    for (size_t i : ReadingOrder(rects, direction)) ordered.push_back(reachable[i]);
    return ordered;
}

void InterfaceFocus::Move(const SceneManager& scenes, glm::vec2 screenSize, int step) {
    std::vector<Button*> buttons = ReachableButtons(scenes, screenSize, direction);
    if (buttons.empty()) {
        Drop();
        return;
    }
    auto count = static_cast<std::ptrdiff_t>(buttons.size());
    // A focused button that can no longer be reached is not found here, and the move then starts
    // as if there were no focus.
    auto at = std::find(buttons.begin(), buttons.end(), Focused());
    // Without a focus, as from just before the first or just after the last.
    std::ptrdiff_t from = at != buttons.end() ? at - buttons.begin() : (step > 0 ? -1 : count);
    // The remainder of a negative number is negative in C++, hence the added count: with 5
    // buttons, -1 from index 0 gives -1, then 4. A lone button wraps to itself, which is still
    // recorded as a move.
    std::ptrdiff_t next = ((from + step) % count + count) % count;
    Take(buttons[static_cast<size_t>(next)]);
}

Button* InterfaceFocus::Check(const SceneManager& scenes, glm::vec2 screenSize) {
    Button* button = Focused();
    if (button && TapReaches(scenes, *button, screenSize)) return button;
    Drop();
    return nullptr;
}

Button* InterfaceFocus::Focused() const { return focused.TryGet(); }

void InterfaceFocus::Drop() {
    // Dropping when nothing is held leaves no event in the record.
    if (!focused.HoldsObject()) return;
    focused = nullptr;
    record.Add("focus", "drop");
}

void InterfaceFocus::Take(Button* button) {
    focused = button;
    record.Add("focus", "move", {{"button", button->Owner()->name}});
}

}  // namespace engine
