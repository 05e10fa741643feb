/*
 * Builds a chain of four objects for each table row and checks the state a leaf gets from the two
 * groups above it: alphas multiply, and a flag holds only if both groups set it.
 */
#include "engine/ui/canvas_group.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_world.h"

namespace {

using engine::CanvasGroup;
using engine::GroupState;

TEST(CanvasGroupTest, GroupsCombineUpTheParentChain) {
    struct Case {
        CanvasGroup outer;
        CanvasGroup inner;
        GroupState expected;
    };
    auto group = [](float alpha, bool interactable, bool blocks) {
        CanvasGroup g;
        g.alpha = alpha;
        g.interactable = interactable;
        g.blocksRaycasts = blocks;
        return g;
    };
    // The second row gives 0.5 * 0.5 = 0.25. The next two clear one flag in one group each, and
    // the last shows that an open inner group cannot undo a closed outer one.
    const Case cases[] = {
        {group(1, true, true), group(1, true, true), {1.0f, true, true}},
        {group(0.5f, true, true), group(0.5f, true, true), {0.25f, true, true}},
        {group(1, false, true), group(1, true, true), {1.0f, false, true}},
        {group(1, true, true), group(1, true, false), {1.0f, true, false}},
        {group(0, false, false), group(1, true, true), {0.0f, false, false}},
    };
    for (const Case& c : cases) {
        uitest::UiWorld ui;
        auto* outer = ui.world.CreateObject("Outer");
        auto* middle = ui.world.CreateObject("Middle", outer);  // carries no group
        auto* inner = ui.world.CreateObject("Inner", middle);
        auto* leaf = ui.world.CreateObject("Leaf", inner);
        outer->Attach(c.outer.Clone());
        inner->Attach(c.inner.Clone());

        // The leaf has no group of its own, and the walk must pass the bare middle object to reach
        // the outer one.
        GroupState state = GetGroupState(*leaf);
        EXPECT_FLOAT_EQ(state.alpha, c.expected.alpha);
        EXPECT_EQ(state.interactable, c.expected.interactable);
        EXPECT_EQ(state.blocksRaycasts, c.expected.blocksRaycasts);
    }
}

}  // namespace
