/*
 * Lays out one small tree of rectangles and compares the screen rectangle of each object on a tall
 * and a wide screen. Positions are set in reference pixels, with y growing downwards, and the
 * canvas scale turns them into screen pixels. The expected values follow from anchors, pivot,
 * local scale and the parent's rectangle.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_world.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using uitest::SceneObject;

::testing::AssertionResult Near(const Rect& actual, const Rect& expected) {
    // An absolute tolerance of a thousandth of a pixel on both axes, since scaled positions need
    // not come out exact.
    auto close = [](glm::vec2 a, glm::vec2 b) {
        return glm::all(glm::lessThan(glm::abs(a - b), glm::vec2(1e-3f)));
    };
    if (close(actual.position, expected.position) && close(actual.size, expected.size))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.position.x << ", " << actual.position.y << ", " << actual.size.x
           << " x " << actual.size.y << ") is not (" << expected.position.x << ", "
           << expected.position.y << ", " << expected.size.x << " x " << expected.size.y << ")";
}

// Both anchors sit on one point, so sizeDelta is the size itself and the pivot is the spot of the
// rectangle placed at anchoredPosition from that point.
RectTransform* AddRect(SceneObject* object, glm::vec2 anchor, glm::vec2 pivot,
                       glm::vec2 anchoredPosition, glm::vec2 size) {
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->pivot = pivot;
    rect->anchoredPosition = anchoredPosition;
    rect->sizeDelta = size;
    return rect;
}

TEST(RectTransformTest, LaysOutFromAnchorsAndTheCanvasScaleOnTwoScreens) {
    uitest::UiWorld ui;
    engine::Engine& world = ui.world;
    SceneObject* canvas = ui.MakeCanvas("Canvas");
    SceneObject* centred = world.CreateObject("Centred", canvas);
    AddRect(centred, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    SceneObject* corner = world.CreateObject("Corner", canvas);
    AddRect(corner, {1, 0}, {1, 0}, {-20, 40}, {100, 100});
    SceneObject* inset = world.CreateObject("Inset", canvas);
    RectTransform* insetRect = inset->AddComponent<RectTransform>();
    insetRect->Stretch();
    // With stretched anchors sizeDelta is added to the parent's size: on the tall screen (1080 -
    // 40) * 0.5 = 520 wide, with the margin split evenly, 10 pixels on each side.
    insetRect->sizeDelta = {-40, -80};
    SceneObject* plain = world.CreateObject("Plain", inset);  // no RectTransform: fills
    SceneObject* popped = world.CreateObject("Popped", canvas);
    AddRect(popped, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    popped->transform.localScale = {0.5f, 0.5f, 1.0f};
    SceneObject* badge = world.CreateObject("Badge", popped);
    // The parent's scale applies on top of the canvas scale: 40 * 0.5 * 0.5 = 10 pixels right of
    // the parent's corner at 220 gives 230.
    AddRect(badge, {0, 0}, {0, 0}, {40, 20}, {100, 100});
    SceneObject* loose = world.CreateObject("Loose");  // under no canvas
    AddRect(loose, {0, 0}, {0, 0}, {10, 10}, {100, 100});

    // 540 x 960 is half the reference screen. 1080 x 1080 is wider: its height gives
    // 0.5625 screen pixels per reference pixel, and the canvas spans 1920 x 1920 of them.
    const glm::vec2 tall{540, 960};
    const glm::vec2 wide{1080, 1080};
    struct Case {
        const SceneObject* object;
        glm::vec2 screen;
        Rect expected;
    };
    // For the corner on the tall screen, the right edge is 540 - 20 * 0.5 = 530, and a width of 50
    // puts the left at 480. On the wide screen the centred left edge is (960 - 100) * 0.5625 =
    // 483.75. An object under no canvas gets an empty rectangle.
    const Case cases[] = {
        {canvas, tall, {{0, 0}, {540, 960}}},
        {canvas, wide, {{0, 0}, {1080, 1080}}},
        {centred, tall, {{220, 455}, {100, 50}}},
        {centred, wide, {{483.75f, 511.875f}, {112.5f, 56.25f}}},
        {corner, tall, {{480, 20}, {50, 50}}},  // follows the window's top right corner
        {corner, wide, {{1012.5f, 22.5f}, {56.25f, 56.25f}}},
        {inset, tall, {{10, 20}, {520, 920}}},
        {inset, wide, {{11.25f, 22.5f}, {1057.5f, 1035}}},
        {plain, tall, {{10, 20}, {520, 920}}},
        {plain, wide, {{11.25f, 22.5f}, {1057.5f, 1035}}},
        {popped, tall, {{220, 430}, {100, 100}}},  // scaled about its pivot
        {popped, wide, {{483.75f, 483.75f}, {112.5f, 112.5f}}},
        {badge, tall, {{230, 435}, {25, 25}}},  // shrinks and moves with its parent's scale
        {badge, wide, {{495, 489.375f}, {28.125f, 28.125f}}},
        {loose, tall, {{0, 0}, {0, 0}}},
    };
    // The screen size is passed in for each call, so one tree serves both screens.
    for (const Case& c : cases)
        EXPECT_TRUE(Near(GetScreenRect(*c.object, c.screen), c.expected))
            << c.object->name << " on " << c.screen.x << " x " << c.screen.y;
}

}  // namespace
