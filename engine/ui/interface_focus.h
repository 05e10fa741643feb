// The focus of the keyboard and the controller: one interface button at a time, moved
// through the buttons a finger could press, in the order a player reads them.
//
// A button can take the focus while a tap at its centre would click it: it is shown and
// nothing lies over its centre (see ui_input.h). The focus drops when its button no longer
// can, and with any tap of the pointer, which the engine tells it of.
#pragma once

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

#include "engine/object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Button;
class EventRecord;
class SceneManager;

/// Which side a row of the interface is read from: a right-to-left language starts on the
/// right.
enum class ReadingDirection { LeftToRight, RightToLeft };

/// The indices of `rects` in reading order: rows from the top down, each from its starting
/// side. A rect joins the row of the topmost one not yet placed when its centre lies above
/// that one's bottom edge, so rects side by side read as one row even when their tops differ
/// a little.
std::vector<size_t> ReadingOrder(const std::vector<Rect>& rects, ReadingDirection direction);

/// True when a tap at the centre of `button`'s rect would reach it: it is shown, not on its
/// way out, and the topmost element there is the button or lies inside it.
bool TapReaches(const SceneManager& scenes, const Button& button, glm::vec2 screenSize);

/// The buttons of the loaded scenes and the objects kept across loads that a tap reaches,
/// in reading order by their screen rects.
std::vector<Button*> ReachableButtons(const SceneManager& scenes, glm::vec2 screenSize,
                                      ReadingDirection direction);

class InterfaceFocus {
public:
    /// Its record gets a `focus` event each time the focus moves (`move`, with the button's
    /// name) or drops (`drop`).
    explicit InterfaceFocus(EventRecord& record) : record(record) {}

    /// Left to right unless the game says its language reads the other way.
    ReadingDirection direction = ReadingDirection::LeftToRight;

    /// To the next button in reading order (`step` 1) or the one before (-1), round from
    /// the last to the first and back; without a focus, to the first or the last. Nothing
    /// to reach drops it.
    void Move(const SceneManager& scenes, glm::vec2 screenSize, int step);
    /// The focused button, once it was checked that a tap still reaches it; else the focus
    /// drops and this is null.
    Button* Check(const SceneManager& scenes, glm::vec2 screenSize);
    /// The focused button as last moved or checked, or null.
    Button* Focused() const;
    void Drop();

private:
    void Take(Button* button);

    EventRecord& record;
    Ref<Button> focused;
};

}  // namespace engine
