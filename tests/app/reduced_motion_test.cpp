// Reduced motion, in seed 7's first level and the change to the second, played in one
// process as `numhop --headless` plays it, watched frame by frame: the tutorial hand holds
// still, the number breaks without the burst, the black cover cuts, and everything happens
// on the same frames as with full motion.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "app/memory_game.h"
#include "app/report.h"
#include "app/script.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/canvas_group.h"
#include "game/ui/ui_manager.h"
#include "tests/support/first_level.h"

namespace {

constexpr uint64_t SEED = 7;
constexpr int PIECES_PER_BURST = 24;
// After the level: the leaderboard closed, the next level's scene loaded and uncovered.
const std::string NEXT_LEVEL_STEPS = "click LeaderboardPanel\nclick ButtonNextLevel\nwait 60\n";

// What one run showed, frame by frame, and its report at the end.
struct Watched {
    std::vector<bool> handShown;
    std::vector<float> handScales;  ///< x of the hand's scale, on the frames it shows
    std::vector<float> coverAlphas;
    /// Frames on which the cover went from opaque to letting the board show.
    std::vector<int64_t> uncovered;
    int mostPieces = 0;
    nlohmann::json report;
};

void Watch(const engine::Engine& world, Watched& watched) {
    numhop::UIManager* hud = numhop::UIManager::instance.TryGet();
    if (!hud) return;
    const engine::SceneObject* hand = hud->TutorialHand->Owner();
    watched.handShown.push_back(hand->IsActiveInHierarchy());
    if (hand->IsActiveInHierarchy()) watched.handScales.push_back(hand->transform.localScale.x);
    float alpha = hud->blackScreenFading->GetComponent<engine::CanvasGroup>()->alpha;
    if (!watched.coverAlphas.empty() && watched.coverAlphas.back() >= 1.0f && alpha < 1.0f)
        watched.uncovered.push_back(world.time.frameCount);
    watched.coverAlphas.push_back(alpha);
    int pieces = 0;
    for (const engine::SceneObject* root : world.scenes.Roots(engine::SceneManager::Kept::Include))
        if (root->name == "LevelEndBurst") pieces += root->ChildCount();
    watched.mostPieces = std::max(watched.mostPieces, pieces);
}

// The program's headless start, with the store in memory.
Watched Play(bool reducedMotion) {
    engine::SetLogEcho(false);
    engine::ClearLog();
    engine::Engine world(SEED);
    world.reducedMotion = reducedMotion;
    app::StartMemoryGame(world);

    app::ScriptParse script = app::ParseScript(leveltest::FirstLevelScript() + NEXT_LEVEL_STEPS);
    EXPECT_TRUE(script.ok()) << script.error;
    Watched watched;
    app::HeadlessRunner runner(world, -1, [&world, &watched] {
        world.RunFrame(app::HEADLESS_FRAME_TIME);
        Watch(world, watched);
        return true;
    });
    runner.Run(script.steps);
    watched.report = app::BuildReport(world);
    return watched;
}

bool OnlyZeroOrOne(const std::vector<float>& values) {
    for (float value : values)
        if (value != 0.0f && value != 1.0f) return false;
    return true;
}

class ReducedMotion : public ::testing::Test {
protected:
    // Both runs once for all the cases: a level and a scene change take a while.
    static void SetUpTestSuite() {
        full = new Watched(Play(false));
        reduced = new Watched(Play(true));
    }
    static void TearDownTestSuite() {
        delete full;
        delete reduced;
    }
    static Watched* full;
    static Watched* reduced;
};
Watched* ReducedMotion::full = nullptr;
Watched* ReducedMotion::reduced = nullptr;

TEST_F(ReducedMotion, TheLevelEndsAndTheNextBeginsOnTheSameFramesWithTheSameResult) {
    EXPECT_EQ(full->report["prefs"]["LEVEL"], 2);
    EXPECT_EQ(full->report["game"]["reducedMotion"], false);
    EXPECT_EQ(reduced->report["game"]["reducedMotion"], true);
    // Frames, events with their frames, the board, the player, the store and the objects.
    nlohmann::json fullReport = full->report, reducedReport = reduced->report;
    fullReport["game"].erase("reducedMotion");
    reducedReport["game"].erase("reducedMotion");
    // The level's end is stamped with the wall clock, which runs on between the two runs.
    for (nlohmann::json* report : {&fullReport, &reducedReport})
        for (nlohmann::json& level : (*report)["leaderboard"])
            level.erase("playedAt"), level.erase("day");
    EXPECT_EQ(fullReport, reducedReport);
}

TEST_F(ReducedMotion, TheTutorialHandShowsOnTheSameFramesAndHoldsStill) {
    ASSERT_FALSE(full->handScales.empty());
    EXPECT_EQ(full->handShown, reduced->handShown);
    EXPECT_LT(*std::min_element(full->handScales.begin(), full->handScales.end()), 0.99f)
        << "with full motion the hand taps";
    for (float scale : reduced->handScales) ASSERT_EQ(scale, 1.0f);
}

TEST_F(ReducedMotion, TheNumberBreaksWithoutTheBurst) {
    EXPECT_EQ(full->mostPieces, PIECES_PER_BURST);
    EXPECT_EQ(reduced->mostPieces, 0);
}

// At start-up and between the levels: the cover lets the board show on the same frames,
// with no frame between opaque and gone.
TEST_F(ReducedMotion, TheBlackCoverCutsOnTheFramesItFades) {
    ASSERT_EQ(full->uncovered.size(), 2u);
    EXPECT_EQ(full->uncovered, reduced->uncovered);
    EXPECT_FALSE(OnlyZeroOrOne(full->coverAlphas));
    EXPECT_TRUE(OnlyZeroOrOne(reduced->coverAlphas));
    EXPECT_EQ(full->coverAlphas.size(), reduced->coverAlphas.size());
}

}  // namespace
