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

// What a right-to-left interface must equal: the layout with every x taken from the other side.
struct Layout {
    glm::vec2 anchorMin;
    glm::vec2 anchorMax;
    glm::vec2 pivot;
    glm::vec2 anchoredPosition;
    glm::vec2 size;
    float slide = 0.0f;  ///< the local position's x, as a toggle's knob moves
    float scale = 1.0f;

    Layout Mirrored() const {
        // The anchors trade places along x: the left one becomes the right one.
        return {{1.0f - anchorMax.x, anchorMin.y},
                {1.0f - anchorMin.x, anchorMax.y},
                {1.0f - pivot.x, pivot.y},
                {-anchoredPosition.x, anchoredPosition.y},
                size,
                -slide,
                scale};
    }
};

SceneObject* Build(engine::Engine& world, SceneObject* parent, const char* name,
                   const Layout& layout) {
    SceneObject* object = world.CreateObject(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = layout.anchorMin;
    rect->anchorMax = layout.anchorMax;
    rect->pivot = layout.pivot;
    rect->anchoredPosition = layout.anchoredPosition;
    rect->sizeDelta = layout.size;
    object->transform.localPosition.x = layout.slide;
    object->transform.localScale = {layout.scale, layout.scale, 1.0f};
    return object;
}

TEST(RectTransformTest, RightToLeftMirrorsEachRectInItsParentAsTheOtherSidesLayoutWould) {
    uitest::UiWorld ui;
    engine::Engine& world = ui.world;
    // Off the middle, stretched unevenly and scaled: a mirror about the canvas alone, or a
    // parent left in place, would not match.
    const Layout parent{{0.1f, 0.2f}, {0.4f, 0.6f}, {0.25f, 0.5f}, {30, -10}, {-20, 40}, 0, 0.8f};
    const Layout children[] = {
        {{0, 0}, {0, 0}, {0, 0}, {40, 20}, {100, 60}},                     // top left corner
        {{1, 0}, {1, 0}, {1, 0}, {-20, 40}, {100, 100}},                   // top right corner
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {90, 90}, 60},  // a knob at one end
        {{0.2f, 0}, {0.9f, 1}, {0.3f, 0.5f}, {15, 5}, {-10, -20}},       // stretched, uneven pivot
        {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {150, 0}, {80, 60}, 0, 0.5f},  // scaled about its pivot
    };
    SceneObject* canvas = ui.MakeCanvas("Canvas");
    SceneObject* box = Build(world, canvas, "Box", parent);
    SceneObject* mirroredBox = Build(world, canvas, "MirroredBox", parent.Mirrored());
    const glm::vec2 screen = world.screenSize;
    for (const Layout& child : children) {
        SceneObject* object = Build(world, box, "Child", child);
        SceneObject* mirrored = Build(world, mirroredBox, "Mirrored", child.Mirrored());
        world.interfaceRightToLeft = false;
        Rect expected = GetScreenRect(*mirrored, screen);
        Rect leftToRight = GetScreenRect(*object, screen);
        world.interfaceRightToLeft = true;
        Rect rightToLeft = GetScreenRect(*object, screen);
        EXPECT_TRUE(Near(rightToLeft, expected)) << child.anchoredPosition.x;
        // Its mirror image about the whole screen, as the eye sees it.
        EXPECT_NEAR(rightToLeft.position.x, screen.x - leftToRight.position.x - leftToRight.size.x,
                    1e-3f);
        EXPECT_NEAR(rightToLeft.position.y, leftToRight.position.y, 1e-3f);
    }
    world.interfaceRightToLeft = true;
    // The top right corner of the first layout test, now at the top left.
    SceneObject* corner = Build(world, canvas, "Corner", children[1]);
    EXPECT_TRUE(Near(GetScreenRect(*corner, screen), {{10, 20}, {50, 50}}));
}

TEST(RectTransformTest, ARectThatKeepsItsDirectionStaysAsLeftToRightWithItsChildren) {
    uitest::UiWorld ui;
    engine::Engine& world = ui.world;
    SceneObject* canvas = ui.MakeCanvas("Canvas");
    const Layout atPoint{{0, 0}, {0, 0}, {0, 0}, {100, 300}, {150, 150}};
    const Layout inside{{0, 0}, {0, 0}, {0, 0}, {10, 10}, {40, 40}};
    SceneObject* hand = Build(world, canvas, "Hand", atPoint);
    hand->GetComponent<RectTransform>()->keepsDirection = true;
    SceneObject* finger = Build(world, hand, "Finger", inside);
    // Inside a mirrored rect, one that keeps its direction is placed in the mirrored rect
    // as it would be placed in the rect left to right.
    SceneObject* panel = Build(world, canvas, "Panel", atPoint);
    SceneObject* kept = Build(world, panel, "Kept", inside);
    kept->GetComponent<RectTransform>()->keepsDirection = true;

    const glm::vec2 screen = world.screenSize;
    const Rect handBefore = GetScreenRect(*hand, screen);
    const Rect fingerBefore = GetScreenRect(*finger, screen);
    world.interfaceRightToLeft = true;
    EXPECT_TRUE(Near(GetScreenRect(*hand, screen), handBefore));
    EXPECT_TRUE(Near(GetScreenRect(*finger, screen), fingerBefore));
    EXPECT_TRUE(Near(GetScreenRect(*panel, screen), {{415, 150}, {75, 75}}));
    EXPECT_TRUE(Near(GetScreenRect(*kept, screen), {{420, 155}, {20, 20}}));
}

}  // namespace
