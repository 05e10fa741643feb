// The loading screen of the first start: a bar that fills while game time stands still.
#include "game/flow/loading_screen_manager.h"

#include <gtest/gtest.h>

#include "tests/game/flow/flow_world.h"

namespace flowtest {
namespace {

using numhop::LoadingScreenManager;

TEST(LoadingText, ShowsTheNearestWholePercentWithItsSuffix) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0 %"},     {0.4f, "40 %"},  {0.008f, "1 %"},      {0.994f, "99 %"},
        {0.996f, "100 %"}, {1.0f, "100 %"}, {0.3333333f, "33 %"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoadingScreenManager::PercentageText(c.value), c.text) << c.value;
}

class LoadingScreen : public FlowWorld {
protected:
    bool ScreenShown() const {
        for (const auto& child : Loading()->Owner()->Children())
            if (!child->IsActiveSelf()) return false;
        return true;
    }
};

// Frames of two lengths: the bar grows by the same step in each, game time stands still,
// and once the bar is full the screen waits for the SDK.
TEST_F(LoadingScreen, FillsByOneStepAFrameWithGameTimeStoppedUntilFullAndTheSdkReady) {
    constexpr double SDK_DELAY = 8.0;  // after the bar is full
    constexpr float STEP = 0.4f * 0.02f;
    Boot(SdkReadyAfter(SDK_DELAY));
    RunFrames(1);
    ASSERT_TRUE(ScreenShown());
    double gameTime = world.time.time;

    int frame = 0;
    int framesWaitingFull = 0;
    while (!Loading()->hidden && frame < 1000) {
        float before = Loading()->slider->Value();
        RunFrames(1, frame++ % 2 == 0 ? 1.0f / 60 : 1.0f / 15);
        std::string text = TextOf(Loading()->percentageText);
        ASSERT_EQ(text.find('.'), std::string::npos) << text;
        if (Loading()->hidden) break;
        EXPECT_TRUE(ScreenShown());
        EXPECT_EQ(world.time.timeScale, 0.0f);
        EXPECT_EQ(world.time.time, gameTime);
        EXPECT_EQ(world.time.deltaTime, 0.0f);
        if (before < 1.0f - STEP) {
            EXPECT_NEAR(Loading()->slider->Value() - before, STEP, 1e-5f);
        }
        if (Loading()->slider->Value() == 1.0f) {
            EXPECT_EQ(text, "100 %");
            ++framesWaitingFull;
        }
    }
    ASSERT_TRUE(Loading()->hidden);
    EXPECT_GT(framesWaitingFull, 0);
    EXPECT_TRUE(Sdk().IsInitialized());
    EXPECT_GE(world.time.unscaledTime, SDK_DELAY);
    EXPECT_EQ(TextOf(Loading()->percentageText), "100 %");
    EXPECT_FALSE(ScreenShown());
    EXPECT_EQ(world.time.timeScale, 1.0f);

    RunFrames(1);
    EXPECT_GT(world.time.time, gameTime);
}

}  // namespace
}  // namespace flowtest
