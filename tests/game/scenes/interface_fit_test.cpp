// The interface at every window shape: each panel, button and label of the HUD, the win,
// settings and notice panels and the loading screen lies inside the window; on a touch
// screen on its side too, where the HUD stands beside the board and a tall card shrinks.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tests/game/flow/flow_world.h"

namespace flowtest {
namespace {

// Placed at a point of the screen, not inside it: the drawn pointer follows the mouse and
// the tutorial hand its card.
bool PlacedAtAPoint(const engine::SceneObject& object) {
    return object.name == "CursorCanvas" || object.name == "TutorialHand";
}

class InterfaceFit : public FlowWorld {
protected:
    // Every rect under `object`, shown or not: each panel must fit whenever it shows.
    void ExpectInside(const engine::SceneObject& object, glm::vec2 screen) {
        if (PlacedAtAPoint(object) || skipped.count(object.name)) return;
        if (object.GetComponent<engine::RectTransform>()) {
            engine::Rect rect = engine::GetScreenRect(object, screen);
            glm::vec2 end = rect.position + rect.size;
            const float slack = 0.01f;  // rounding of the scale
            EXPECT_TRUE(rect.position.x >= -slack && rect.position.y >= -slack &&
                        end.x <= screen.x + slack && end.y <= screen.y + slack)
                << object.name << " at " << screen.x << "x" << screen.y << ": (" << rect.position.x
                << ", " << rect.position.y << ") to (" << end.x << ", " << end.y << ")";
            ++checked;
        }
        for (const auto& child : object.Children()) ExpectInside(*child, screen);
    }
    engine::SceneObject* Find(engine::SceneObject& object, const std::string& name) {
        if (object.name == name) return &object;
        for (const auto& child : object.Children())
            if (engine::SceneObject* found = Find(*child, name)) return found;
        return nullptr;
    }
    int checked = 0;
    std::set<std::string> skipped;
};

TEST_F(InterfaceFit, EveryPanelLiesInsideTheWindowAtEveryShape) {
    Boot(SdkNever());
    RunFrames(1);
    const glm::vec2 shapes[] = {{270, 480}, {300, 900},   {360, 780},   {390, 844},
                                {540, 960}, {1080, 1920}, {1920, 1080}, {1920, 480}};
    for (glm::vec2 screen : shapes) {
        world.screenSize = screen;
        RunFrames(1);
        checked = 0;
        for (engine::SceneObject* root : world.scenes.Roots(engine::SceneManager::Kept::Include))
            if (root->GetComponent<engine::Canvas>()) ExpectInside(*root, screen);
        EXPECT_GT(checked, 40) << screen.x << "x" << screen.y;
    }
}

// Hidden, a card keeps the size it was built at: each panel is checked while it shows.
TEST_F(InterfaceFit, EveryPanelShownLiesInsideATouchScreenOnItsSide) {
    Boot(SdkNever());
    world.touchFirst = true;
    RunFrames(1);
    const std::set<std::string> panels = {"PanelSettings", "PanelWinLevel", "PanelPrivacy",
                                          "PanelAbout", "PanelNotice"};
    const glm::vec2 shapes[] = {{1688, 780}, {1560, 720}, {1136, 640}, {2048, 1536}};
    for (glm::vec2 screen : shapes) {
        world.screenSize = screen;
        RunFrames(1);
        skipped = panels;
        for (engine::SceneObject* root : world.scenes.Roots(engine::SceneManager::Kept::Include))
            if (root->GetComponent<engine::Canvas>()) ExpectInside(*root, screen);
        skipped.clear();
        for (const std::string& name : panels) {
            engine::SceneObject* panel = nullptr;
            for (engine::SceneObject* root :
                 world.scenes.Roots(engine::SceneManager::Kept::Include))
                if (!panel) panel = Find(*root, name);
            ASSERT_NE(panel, nullptr) << name;
            panel->SetActive(true);
            RunFrames(1);
            checked = 0;
            ExpectInside(*panel, screen);
            EXPECT_GT(checked, 3) << name << " at " << screen.x << "x" << screen.y;
            panel->SetActive(false);
        }
    }
}

}  // namespace
}  // namespace flowtest
