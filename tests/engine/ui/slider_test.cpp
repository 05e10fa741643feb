/*
 * Sets one slider to values inside and outside its range and checks both the stored value and the
 * width of the fill on screen.
 */
#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ui/ui_world.h"

namespace {

TEST(SliderTest, KeepsItsValueWithinZeroToOneAndTheFillFollows) {
    uitest::UiWorld ui;
    // A 1000 reference pixel bar is 500 screen pixels wide.
    uitest::SceneObject* bar = ui.MakeImage("Bar", ui.MakeCanvas("Loading"), {40, 900}, {1000, 40});
    uitest::SceneObject* fill = ui.world.CreateObject("Fill", bar);
    auto* fillRect = fill->AddComponent<engine::RectTransform>();
    fillRect->Stretch();
    auto* slider = bar->AddComponent<engine::Slider>();

    struct Case {
        float set;
        float expected;
    };
    // NaN needs its own row: it fails every comparison, so an ordinary clamp would let it through.
    const Case cases[] = {
        {0.25f, 0.25f}, {1.7f, 1.0f}, {-0.5f, 0.0f}, {1.0f, 1.0f}, {std::nanf(""), 0.0f},
    };
    for (const Case& c : cases) {
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->Value(), c.expected) << c.set;
        engine::Rect shown = GetScreenRect(*fill, ui.world.screenSize);
        // The left edge stays at 40 * 0.5 = 20 and only the width changes; a value of 0.25 gives
        // 125 pixels.
        EXPECT_FLOAT_EQ(shown.position.x, 20.0f) << c.set;
        EXPECT_FLOAT_EQ(shown.size.x, 500.0f * c.expected) << c.set;
    }
}

}  // namespace
