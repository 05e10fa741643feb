// The black cover and the loading screen in front of the board, headless in seed 7: a tap
// reaches the board on the first frame that shows it through the cover, and not before,
// after the loading screen and after a level change, with full and with reduced motion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "app/memory_game.h"
#include "app/script.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/canvas_group.h"
#include "game/board/player_manager.h"
#include "game/ui/ui_manager.h"
#include "tests/support/first_level.h"

namespace {

constexpr uint64_t SEED = 7;
// The frame in which the loading screen hides, as it fills in 125 frames.
constexpr int64_t LOADING_HIDES = 125;
const std::string TO_THE_NEXT_LEVEL = "click LeaderboardPanel\nclick ButtonNextLevel\n";

float CoverAlpha() {
    numhop::UIManager* hud = numhop::UIManager::instance.TryGet();
    return hud ? hud->blackScreenFading->GetComponent<engine::CanvasGroup>()->alpha : 1.0f;
}

int Moves() {
    const numhop::PlayerManager* player = numhop::PlayerManager::instance.TryGet();
    return player ? player->NumberOfMoves : 0;
}

// A game of seed 7 as `numhop --headless` plays it, after the script `before`.
struct Played {
    Played(const std::string& before, bool reducedMotion) : script(app::ParseScript(before)) {
        world.reducedMotion = reducedMotion;
        app::StartMemoryGame(world);
        runner.Run(script.steps);
    }
    engine::Engine world{SEED};
    app::ScriptParse script;  // the runner keeps its steps
    app::HeadlessRunner runner{world, -1, [this] {
                                   world.RunFrame(app::HEADLESS_FRAME_TIME);
                                   return true;
                               }};
};

// Plays `before`, then frames until the board's first one after it that the cover lets
// show, watching the cover's alpha frame by frame: that frame's number.
int64_t FirstUncoveredFrame(const std::string& before, bool reducedMotion) {
    Played game(before, reducedMotion);
    while (CoverAlpha() >= 1.0f && game.world.time.frameCount < 100000) game.runner.RunFrames(1);
    return game.world.time.frameCount;
}

// Plays `before`, then waits for frame `tapFrame` and taps the cell above the number in it:
// the moves the level's player made.
int MovesAfterTapOn(const std::string& before, int64_t tapFrame, bool reducedMotion) {
    Played game(before, reducedMotion);
    EXPECT_LT(game.world.time.frameCount, tapFrame);
    game.runner.RunFrames(tapFrame - 1 - game.world.time.frameCount);
    game.runner.RunStep({.kind = app::ScriptStep::Kind::Tap, .x = 1, .y = 0});
    game.runner.RunFrames(30);
    return Moves();
}

TEST(CoverTaps, ATapReachesTheBoardOnTheFirstFrameTheCoverLetsItShow) {
    engine::SetLogEcho(false);
    const std::string levelChange = leveltest::FirstLevelScript() + TO_THE_NEXT_LEVEL;
    const struct {
        const char* what;
        std::string before;
    } moments[] = {{"after the loading screen", ""}, {"after a level change", levelChange}};
    for (const auto& moment : moments) {
        for (bool reduced : {false, true}) {
            SCOPED_TRACE(std::string(moment.what) + (reduced ? ", reduced motion" : ""));
            int64_t first = FirstUncoveredFrame(moment.before, reduced);
            if (moment.before.empty()) {
                EXPECT_EQ(first, LOADING_HIDES + 1);
            }
            EXPECT_EQ(MovesAfterTapOn(moment.before, first - 1, reduced), 0)
                << "the frame before still shows the opaque cover";
            EXPECT_EQ(MovesAfterTapOn(moment.before, first, reduced), 1);
        }
    }
    // Under the loading screen, with the fade waiting for game time to run.
    EXPECT_EQ(MovesAfterTapOn("", LOADING_HIDES / 2, false), 0);
    engine::SetLogEcho(true);
}

}  // namespace
