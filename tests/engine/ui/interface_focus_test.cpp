// The focus of the keys: the reading order of rects, and a focus that goes only to the
// buttons a tap reaches, wraps round, and drops when its button is covered or the pointer taps.
#include "engine/ui/interface_focus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "tests/engine/ui/ui_world.h"

namespace {

using engine::ReadingDirection;
using engine::Rect;
using uitest::SceneObject;
using uitest::UiWorld;
using Order = std::vector<size_t>;

// Each order lists indices into its rects. A row takes the rects whose centre lies within the
// height of its topmost one: with a first rect from 0 to 100, one centred at 90 joins it and one
// centred at 110 waits for the next row. In the tall case the centres are 50, 210 and 30, so the
// scan must go on past the tall rect to find the small one.
TEST(ReadingOrderTest, RowsFromTheTopEachFromItsStartingSide) {
    const struct {
        const char* what;
        std::vector<Rect> rects;
        ReadingDirection direction;
        Order order;
    } cases[] = {
        {"a column reads down",
         {{{0, 200}, {100, 50}}, {{0, 0}, {100, 50}}, {{0, 100}, {100, 50}}},
         ReadingDirection::LeftToRight,
         {1, 2, 0}},
        {"a row reads left to right though its tops differ a little",
         {{{300, 10}, {100, 100}}, {{0, 0}, {100, 100}}, {{150, 40}, {100, 100}}},
         ReadingDirection::LeftToRight,
         {1, 2, 0}},
        {"and right to left in a right-to-left language",
         {{{300, 10}, {100, 100}}, {{0, 0}, {100, 100}}, {{150, 40}, {100, 100}}},
         ReadingDirection::RightToLeft,
         {0, 2, 1}},
        {"a rect whose centre lies below the row starts the next one",
         {{{0, 0}, {100, 100}}, {{500, 60}, {100, 100}}, {{200, 0}, {100, 50}}},
         ReadingDirection::LeftToRight,
         {0, 2, 1}},
        {"a tall rect beside a row: the small rect after it still joins the row",
         {{{0, 0}, {100, 100}}, {{200, 10}, {100, 400}}, {{400, 20}, {50, 20}}},
         ReadingDirection::LeftToRight,
         {0, 2, 1}},
        {"nothing to read", {}, ReadingDirection::LeftToRight, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::ReadingOrder(c.rects, c.direction), c.order) << c.what;
}

// Reduces the record to its focus events, in order: the button's name for a move, "drop" for any
// other. A move must carry the name as a string in its first field, or std::get throws.
std::vector<std::string> Moves(const engine::EventRecord& record) {
    std::vector<std::string> names;
    for (const engine::RecordedEvent& e : record.Events()) {
        if (e.kind != "focus") continue;
        names.push_back(e.name == "move" ? std::get<std::string>(e.fields[0].value) : "drop");
    }
    return names;
}

// Two buttons in a row and one under them; a panel on a canvas above covers the left one's
// centre, and a hidden button is never reached.
TEST(InterfaceFocusTest, MovesThroughTheButtonsATapReachesRoundAndBack) {
    UiWorld ui;
    SceneObject* hud = ui.MakeCanvas("Hud");
    ui.MakeButton("Left", hud, {100, 100}, {200, 100});
    ui.MakeButton("Right", hud, {600, 100}, {200, 100});
    ui.MakeButton("Below", hud, {100, 800}, {800, 100});
    ui.MakeButton("Hidden", hud, {100, 400}, {200, 100})->SetActive(false);
    ui.MakeImage("Cover", ui.MakeCanvas("Over", 1), {150, 120}, {100, 60});
    engine::InterfaceFocus& focus = ui.world.focus;
    const glm::vec2 screen = ui.world.screenSize;

    // Only Right and Below can be reached. Three steps forward give Right, Below and, wrapping,
    // Right; three back wrap to Below, then Right, then Below, where the focus rests for the next
    // check.
    for (int step : {1, 1, 1, -1, -1, -1}) focus.Move(ui.world.scenes, screen, step);
    EXPECT_EQ(Moves(ui.world.events),
              (std::vector<std::string>{"Right", "Below", "Right", "Below", "Right", "Below"}));

    // The sheet spans 700 to 1000 down the canvas, over the whole of Below (800 to 900), so Right
    // is the only button still reachable.
    ui.MakeImage("Sheet", ui.MakeCanvas("Sheet", 2), {0, 700}, {1080, 300});
    EXPECT_EQ(focus.Check(ui.world.scenes, screen), nullptr) << "covered: the focus drops";
    focus.Move(ui.world.scenes, screen, -1);
    ASSERT_NE(focus.Focused(), nullptr);
    EXPECT_EQ(focus.Focused()->Owner()->name, "Right") << "from no focus, back to the last";

    // The corner is clear of the buttons, which start at 100, so the focus drops for the tap
    // itself and not for a click.
    ui.world.input.PressPointer({5, 5});
    ui.world.RunFrame(1.0f / 60);
    EXPECT_EQ(focus.Focused(), nullptr) << "the pointer tapped";
    // The move to Right came after the covered button lost the focus, so a drop in last place can
    // only be the pointer's.
    EXPECT_EQ(Moves(ui.world.events).back(), "drop");
}

}  // namespace
