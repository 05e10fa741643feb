// What numhop_loading_progress tells the page: nothing yet before the first frame, the
// loading bar as it fills, done once the loading screen is gone.
#include "app/loading_progress.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/store.h"
#include "game/scenes/manager_slots.h"
#include "game/scenes/scene_list.h"
#include "platform/publisher_sdk.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

TEST(LoadingProgress, IsNegativeBeforeTheFirstFrameThenFillsToDone) {
    EXPECT_EQ(app::LoadingProgress(nullptr), app::LOADING_NOT_STARTED);
    engine::SetLogEcho(false);
    numhop::ForgetManagers();
    platform::PublisherSdk::Get().Configure(
        {.initDelay = 0.0, .neverInitialize = false, .eventsFile = ""});
    engine::Engine world{3};
    world.AddFrameCallback(
        [&world] { platform::PublisherSdk::Get().Update(world.time.unscaledTime); });
    world.SetStore(std::make_unique<engine::Store>(nullptr));
    numhop::RegisterScenes(world.scenes);
    world.scenes.LoadSceneNow(numhop::MAIN_SCENE_INDEX);
    EXPECT_EQ(app::LoadingProgress(&world), app::LOADING_NOT_STARTED);

    // The bar only grows, from its first frame until the screen hides.
    float last = 0.0f;
    int framesShown = 0;
    for (; framesShown < 1000; ++framesShown) {
        world.RunFrame(FRAME);
        float progress = app::LoadingProgress(&world);
        if (progress == app::LOADING_DONE) break;
        ASSERT_GE(progress, last);
        ASSERT_LE(progress, 1.0f);
        last = progress;
    }
    EXPECT_GT(framesShown, 10);
    EXPECT_LT(framesShown, 1000);
    // The frame that fills the bar hides the screen.
    EXPECT_GT(last, 0.9f);
    world.RunFrame(FRAME);
    EXPECT_EQ(app::LoadingProgress(&world), app::LOADING_DONE);
    engine::SetLogEcho(true);
}

}  // namespace
