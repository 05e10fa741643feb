// The start-up objects: the frame rate, and the publisher SDK's one holder object.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "game/scenes/startup_objects.h"
#include "game/services/application_config.h"
#include "game/services/sdk_initializer.h"

namespace {

using numhop::SDKInitializer;

// Each load of the stage runs the real start-up builder, which makes a fresh set of objects. The
// first SDK holder fills a static slot and moves to the persistent scene, so it survives
// unloading, while holders from later loads are removed as long as the first one lives. The frame
// rate is checked separately, by spoiling it and seeing it set back.
constexpr int STAGE = 0;
constexpr float FRAME = 1.0f / 60;

class StartUp : public ::testing::Test {
protected:
    StartUp() {
        engine::SetLogEcho(false);
        // The slot is static and outlives each test's engine.
        SDKInitializer::instance = nullptr;
        world.scenes.Register(STAGE, "Stage", numhop::AddStartUpObjects);
    }

    /// Every holder of every loaded scene that is not on its way out.
    std::vector<SDKInitializer*> Holders() const {
        std::vector<SDKInitializer*> holders;
        auto collect = [&holders](const engine::Scene* scene) {
            for (const auto& root : scene->RootObjects())
                for (auto* h : root->GetComponentsInChildren<SDKInitializer>(true))
                    if (!h->Owner()->IsPendingDestroy()) holders.push_back(h);
        };
        // The persistent scene is left out of SceneCount, so it is searched separately, and it may
        // be null.
        if (world.scenes.PersistentScene()) collect(world.scenes.PersistentScene());
        for (int i = 0; i < world.scenes.SceneCount(); ++i) collect(world.scenes.GetSceneAt(i));
        return holders;
    }

    engine::Engine world{5};
};

TEST_F(StartUp, LoadingTheScenesOfTheHolderAgainKeepsOnlyTheFirstHolder) {
    world.scenes.LoadSceneNow(STAGE);
    ASSERT_TRUE(SDKInitializer::instance.IsValid());
    SDKInitializer* first = SDKInitializer::instance.Get();

    for (int load = 0; load < 2; ++load) {
        world.scenes.LoadSceneAsync(STAGE);
        // The frame completes the asynchronous load. One immediate load and two of these give the
        // three scenes expected below.
        world.RunFrame(FRAME);
    }
    ASSERT_EQ(world.scenes.SceneCount(), 3);
    EXPECT_EQ(Holders(), std::vector<SDKInitializer*>{first});
    EXPECT_EQ(SDKInitializer::instance, first);
    // The later copies lost their holder object, and kept the rest.
    for (int i = 1; i < 3; ++i)
        for (const auto& root : world.scenes.GetSceneAt(i)->RootObjects())
            EXPECT_NE(root->name, "SDKInitializer");
}

TEST_F(StartUp, TheHolderOutlivesTheUnloadingOfItsScene) {
    world.scenes.LoadSceneNow(STAGE);
    SDKInitializer* first = SDKInitializer::instance.Get();
    ASSERT_NE(world.scenes.PersistentScene(), nullptr);
    EXPECT_EQ(first->Owner()->GetScene(), world.scenes.PersistentScene());
    EXPECT_EQ(world.scenes.SceneCount(), 1) << "the kept objects' scene does not count";

    // The scene goes during the next frame, and the holder stays because it no longer belongs to
    // it.
    world.scenes.UnloadSceneAsync(STAGE);
    world.RunFrame(FRAME);
    ASSERT_EQ(world.scenes.SceneCount(), 0);
    EXPECT_TRUE(SDKInitializer::instance.IsValid());
    EXPECT_EQ(Holders(), std::vector<SDKInitializer*>{first});
}

TEST_F(StartUp, AHolderThatIsGoneIsReplacedByTheNextOne) {
    world.scenes.LoadSceneNow(STAGE);
    engine::Destroy(SDKInitializer::instance->Owner());
    world.RunFrame(FRAME);
    // The slot does not keep its object alive: once the holder is destroyed it reads as invalid,
    // which lets the next load fill it.
    ASSERT_FALSE(SDKInitializer::instance.IsValid());

    world.scenes.LoadSceneAsync(STAGE);
    world.RunFrame(FRAME);
    ASSERT_EQ(Holders().size(), 1u);
    EXPECT_EQ(SDKInitializer::instance, Holders().front());
}

TEST_F(StartUp, TheFrameRateIsSixtyWithTwoConfigs) {
    // Starting from 30 proves that loading the stage sets 60. The same is done again below for the
    // second config, which acts as soon as it is added, without a frame.
    world.time.targetFrameRate = 30;
    engine::Scene* scene = world.scenes.LoadSceneNow(STAGE);
    EXPECT_EQ(world.time.targetFrameRate, 60);
    world.time.targetFrameRate = 30;
    engine::SceneObject* second = scene->CreateObject("SecondConfig");
    second->AddComponent<numhop::ApplicationConfig>();
    EXPECT_EQ(world.time.targetFrameRate, 60);
}

}  // namespace
