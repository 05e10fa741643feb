#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include "engine/engine.h"

namespace {

// Screen pixels per reference pixel: the 1080 x 1920 screen fits upright, and on a touch
// screen wider than tall it fits turned on its side when that is larger.
TEST(CanvasTest, ScaleFitsTheReferenceScreenTurnedOnItsSideOnlyForTouchLandscape) {
    struct Case {
        const char* what;
        glm::vec2 screen;
        bool touchFirst;
        float scale;
    };
    const Case cases[] = {
        {"a portrait desktop window", {540, 960}, false, 0.5f},
        {"a landscape desktop window, as ever", {1920, 1080}, false, 0.5625f},
        {"a phone on its side, 844 x 390 at 2x", {1688, 780}, true, 780.0f / 1080.0f},
        {"a phone on its side, 780 x 360 at 2x", {1560, 720}, true, 720.0f / 1080.0f},
        {"a very wide touch screen: its width", {4000, 1080}, true, 1.0f},
        {"a portrait phone, as ever", {780, 1688}, true, 780.0f / 1080.0f},
        {"a square touch screen: upright", {1000, 1000}, true, 1000.0f / 1920.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(engine::Canvas::ScaleFor(c.screen, c.touchFirst), c.scale) << c.what;
}

TEST(CanvasTest, ScaleFollowsTheEnginesInput) {
    engine::Engine world;
    const glm::vec2 phone{1688, 780};
    EXPECT_FLOAT_EQ(engine::Canvas::ScaleFor(phone), 780.0f / 1920.0f);
    world.touchFirst = true;
    EXPECT_FLOAT_EQ(engine::Canvas::ScaleFor(phone), 780.0f / 1080.0f);
}

}  // namespace
