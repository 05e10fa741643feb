// A frame's input: a mouse press leaves the pointer over the window where it pressed; a
// finger's tap lifts as its frame ends, so no drawn pointer lingers where it touched.
#include "engine/input.h"

#include <gtest/gtest.h>

namespace {

TEST(Input, AFingersTapLiftsAsItsFrameEndsAndAMousePressStays) {
    for (bool finger : {true, false}) {
        SCOPED_TRACE(finger ? "finger" : "mouse");
        engine::Input input;
        glm::vec2 point{40.0f, 60.0f};
        if (finger)
            input.TouchAt(point);
        else
            input.PressPointer(point);
        EXPECT_TRUE(input.GetPointerDown());
        EXPECT_TRUE(input.IsPointerOver());
        ASSERT_EQ(input.Taps().size(), 1u);
        EXPECT_EQ(input.Taps()[0], point);

        input.EndFrame();
        EXPECT_FALSE(input.GetPointerDown());
        EXPECT_TRUE(input.Taps().empty());
        EXPECT_EQ(input.IsPointerOver(), !finger);
        EXPECT_EQ(input.IsPointerHeld(), !finger);
        EXPECT_EQ(input.HasNews(), finger) << "a lifted finger is news for the next frame";
        input.EndFrame();
        EXPECT_EQ(input.IsPointerOver(), !finger) << "and stays lifted";
    }
}

// A scripted run in a window: a mouse resting over the window hovers nowhere, while a press
// still lands and shows where it pressed.
TEST(Input, WhenHoverIsIgnoredOnlyAPressPlacesThePointer) {
    engine::Input input;
    input.ignoresHover = true;
    input.MovePointer({100.0f, 200.0f});
    EXPECT_FALSE(input.IsPointerOver());
    EXPECT_FALSE(input.HasNews());
    input.PressPointer({30.0f, 40.0f});
    EXPECT_TRUE(input.IsPointerOver());
    EXPECT_EQ(input.PointerPosition(), glm::vec2(30.0f, 40.0f));
}

}  // namespace
