// What a recording writes for a press: the cell or button it hit, anywhere on it, and the
// screen point when it hit neither.
#include "app/record_press.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/store.h"
#include "engine/ui/ui_input.h"
#include "game/board/level_manager.h"
#include "game/board/waypoint.h"
#include "game/scenes/manager_slots.h"
#include "game/scenes/scene_list.h"
#include "platform/publisher_sdk.h"

namespace {

class RecordPress : public ::testing::Test {
protected:
    // The first level on a save past the tutorial, so the upgrade panel shows.
    RecordPress() {
        engine::SetLogEcho(false);
        numhop::ForgetManagers();
        platform::PublisherSdk::Get().Configure(
            {.initDelay = 0.0, .neverInitialize = false, .eventsFile = ""});
        world.AddFrameCallback(
            [this] { platform::PublisherSdk::Get().Update(world.time.unscaledTime); });
        auto store = std::make_unique<engine::Store>(nullptr);
        store->SetInt("TUTORIAL_DONE", 1);
        world.SetStore(std::move(store));
        numhop::RegisterScenes(world.scenes);
        world.scenes.LoadSceneNow(numhop::MAIN_SCENE_INDEX);
        for (int i = 0; i < 200; ++i) world.RunFrame(1.0f / 60.0f);
    }
    ~RecordPress() override { engine::SetLogEcho(true); }

    glm::vec2 CellCentre(int x, int y) {
        numhop::Waypoint* cell = numhop::LevelManager::LiveInstance()->FindWaypoint(x, y);
        glm::vec3 screen = world.MainCamera()->WorldToScreenPoint(
            cell->Owner()->transform.GetPosition(), world.screenSize);
        return {screen.x, screen.y};
    }

    engine::Engine world{3};
};

TEST_F(RecordPress, APressAnywhereOnACellOrAButtonNamesIt) {
    ASSERT_NE(numhop::LevelManager::LiveInstance(), nullptr);
    const glm::vec2 offsets[] = {{0.0f, 0.0f}, {6.0f, -4.0f}, {-5.0f, 5.0f}};
    for (glm::vec2 offset : offsets) {
        EXPECT_EQ(app::PressStep(world, CellCentre(2, 1) + offset), "tap 2 1");
        EXPECT_EQ(app::PressStep(world, CellCentre(0, 2) + offset), "tap 0 2");
        const engine::Button* button = engine::FindShownButton(world.scenes, "StartNumber");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(app::PressStep(world, engine::GetClickPoint(*button, world.screenSize) + offset),
                  "click StartNumber");
    }
}

// Between the cells, nothing a tap or click step names lies: the point itself is kept.
TEST_F(RecordPress, APressOnNeitherKeepsItsPoint) {
    glm::vec2 between = (CellCentre(0, 0) + CellCentre(1, 1)) * 0.5f;
    EXPECT_EQ(app::PressStep(world, between).rfind("press ", 0), 0u)
        << app::PressStep(world, between);
    EXPECT_EQ(app::PressStep(world, {12.5f, 480.0f}).substr(0, 6), "press ");
    EXPECT_EQ(app::PressStep(world, {1.0f / 3.0f, 2.0f}), "press 0.333333343 2");
}

}  // namespace
