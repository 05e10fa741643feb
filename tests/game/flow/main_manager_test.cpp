// The change of game scene between levels.
#include "game/flow/main_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/animation.h"
#include "engine/ui/canvas_group.h"
#include "tests/game/flow/flow_world.h"

namespace flowtest {
namespace {

using numhop::GameManager;
using numhop::LevelManager;
using numhop::MainManager;
using numhop::PlayerManager;

// Runs one change of level through the real frame loop and judges it from two sides: the recorded
// "scene" events, and the manager references held from before the change. The fixture pairs each
// such event with the frame it fell in, so that the test can tell two steps in one frame from
// steps in separate frames. The order matters: the first level must be up before the mark is
// taken, and the mark must come before the change is asked for.
class SceneChange : public FlowWorld {
protected:
    /// The frame of each "scene" event since `mark`, described.
    std::vector<std::pair<int64_t, std::string>> SceneEvents(size_t mark) const {
        std::vector<std::pair<int64_t, std::string>> found;
        const auto& events = world.events.Events();
        for (size_t i = mark; i < events.size(); ++i)
            if (events[i].kind == "scene") found.push_back({events[i].frame, Describe(events[i])});
        return found;
    }
};

TEST_F(SceneChange, WaitsForTheOldGameSceneToGoThenLoadsAFreshOneWithNewManagers) {
    BootToLevel();
    // The slots take new managers once the next scene is up, so the old ones are kept here to show
    // later that they were destroyed and not merely replaced.
    engine::Ref<GameManager> oldGame = GameManager::instance;
    engine::Ref<LevelManager> oldLevel = LevelManager::instance;
    engine::Ref<PlayerManager> oldPlayer = PlayerManager::instance;
    engine::Scene* main = MainManager::instance->Owner()->GetScene();
    std::vector<int> sceneCounts;
    // The callback samples the scene count once a frame and holds a local by reference, so frames
    // may run only while this test body lasts.
    world.AddFrameCallback(
        [this, &sceneCounts] { sceneCounts.push_back(world.scenes.SceneCount()); });
    size_t mark = Mark();

    Game()->NextLevel();
    // No frame has run yet: these three are what the call itself does at once.
    EXPECT_FALSE(oldGame->IsLevelEnd);
    EXPECT_EQ(Hud()->blackScreenFading->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    EXPECT_EQ(world.scenes.GetActiveScene(), main);
    RunUntilLevelStarted();

    auto scenes = SceneEvents(mark);
    ASSERT_EQ(scenes.size(), 4u);
    EXPECT_EQ(scenes[0].second, "scene activate value=0");
    EXPECT_EQ(scenes[1].second, "scene unload value=2");
    EXPECT_EQ(scenes[2].second, "scene load value=2");
    EXPECT_EQ(scenes[3].second, "scene activate value=2");
    EXPECT_LT(scenes[1].first, scenes[2].first)
        << "the load was asked for before the unload was done";
    EXPECT_EQ(std::count(sceneCounts.begin(), sceneCounts.end(), 1), 1)
        << "one frame with the main scene alone";
    // The count goes 2, 1, 2. A 3 would mean that the old and the new game scene were loaded
    // together beside the main one.
    EXPECT_EQ(*std::max_element(sceneCounts.begin(), sceneCounts.end()), 2);

    engine::Scene* game = world.scenes.GetSceneByBuildIndex(GAME);
    EXPECT_EQ(world.scenes.GetActiveScene(), game);
    EXPECT_EQ(MainManager::instance->currentGameSceneType, GAME);
    EXPECT_FALSE(oldGame.IsValid());
    EXPECT_FALSE(oldLevel.IsValid());
    EXPECT_FALSE(oldPlayer.IsValid());
    EXPECT_EQ(Game()->Owner()->GetScene(), game);
    EXPECT_EQ(Level()->Owner()->GetScene(), game);
    EXPECT_FALSE(Game()->IsLevelEnd);
    RunFrames(1);  // the player registers in its start hook
    EXPECT_EQ(PlayerManager::instance->Owner()->GetScene(), game);

    // The cover fades out; the loading screen is for the first start only.
    EXPECT_TRUE(Hud()->blackScreenFading->GetComponent<engine::Animation>()->IsPlaying());
    EXPECT_TRUE(Loading()->hidden);
    for (const auto& child : Loading()->Owner()->Children()) EXPECT_FALSE(child->IsActiveSelf());
    EXPECT_EQ(world.time.timeScale, 1.0f);
}

}  // namespace
}  // namespace flowtest
