#include <gtest/gtest.h>

#include "tests/game/board/board_world.h"
#include "tests/game/flow/flow_world.h"

namespace {

using KeyboardMoves = boardtest::BoardWorld;

TEST_F(KeyboardMoves, ArrowsAndWasdHopToTheCellOnThatSide) {
    level->InitializeLevel();  // keys wait for the level's set-up
    LayNumberedBoard();
    struct Case {
        engine::KeyCode key;
        int x;
        int y;
    };
    // From the centre: right, then up along the right edge, then a key off the board.
    const Case cases[] = {{engine::keys::RIGHT, 2, 1}, {'w', 2, 0}, {'d', 2, 0}, {'a', 1, 0}};
    for (const Case& c : cases) {
        world.input.PressKey(c.key);
        RunFrames(1);
        Settle();
        EXPECT_EQ(player->X, c.x) << c.key;
        EXPECT_EQ(player->Y, c.y) << c.key;
    }
    EXPECT_EQ(player->NumberOfMoves, 3) << "the key towards the edge moves nothing";
}

// A hop taken before the set-up would land on a cell that the set-up then skips.
TEST_F(KeyboardMoves, KeysDoNothingUntilTheLevelIsSetUp) {
    world.input.PressKey('d');
    RunFrames(1);
    EXPECT_EQ(player->NumberOfMoves, 0);
    EXPECT_FALSE(engine::Prefs().HasKey(numhop::GameManager::TUTORIAL_DONE_PPREF))
        << "the tutorial is still to be shown";

    level->InitializeLevel();
    world.input.PressKey('d');
    RunFrames(1);
    EXPECT_EQ(player->NumberOfMoves, 1);
}

class KeysUnderTheInterface : public flowtest::FlowWorld {
protected:
    /// More frames than the black cover takes to fade out (0.4 seconds).
    static constexpr int FADE_FRAMES = 30;

    int Moves() const { return numhop::PlayerManager::instance->NumberOfMoves; }
    void Press(engine::KeyCode key) {
        world.input.PressKey(key);
        RunFrames(1);
    }
    /// A finger on the cell at (x, y), where the player sees it.
    void TapCell(int x, int y) {
        for (const auto& cell : Level()->waypoints) {
            if (!cell->HasSameCoordinates(x, y)) continue;
            glm::vec3 screen = world.MainCamera()->WorldToScreenPoint(
                cell->Owner()->transform.GetPosition(), world.screenSize);
            world.input.PressPointer({screen.x, screen.y});
        }
        RunFrames(1);
    }
    void RunUntilTheCoverLetsTapsThrough() {
        for (int i = 0; i < LOADING_FRAMES && CoverBlocks(); ++i) RunFrames(1);
        ASSERT_FALSE(CoverBlocks());
    }
};

// A key stands for a finger on the cell: what lies over the cell takes it.
TEST_F(KeysUnderTheInterface, WhatWouldTakeATapOnTheCellTakesTheKey) {
    Boot(SdkReadyAfter(0.0));
    RunUntilLevelStarted();
    ASSERT_FALSE(Loading()->hidden);
    Press('d');
    EXPECT_EQ(Moves(), 0) << "behind the loading screen";
    EXPECT_EQ(Stored(numhop::GameManager::TUTORIAL_DONE_PPREF), -1)
        << "the tutorial is still to be shown";

    for (int i = 0; i < LOADING_FRAMES && !Loading()->hidden; ++i) RunFrames(1);
    RunFrames(FADE_FRAMES);
    const struct {
        const char* what;
        void (numhop::UIManager::*show)();
        void (numhop::UIManager::*hide)();
    } covers[] = {
        {"the settings panel", &numhop::UIManager::OnButtonSettingsClick,
         &numhop::UIManager::OnButtonCloseSettings},
        {"the black cover", &numhop::UIManager::ShowBlackScreen,
         &numhop::UIManager::FadeOutBlackScreen},
    };
    for (const auto& c : covers) {
        (Hud()->*c.show)();
        Press('d');
        RunFrames(FADE_FRAMES);
        EXPECT_EQ(Moves(), 0) << c.what;
        (Hud()->*c.hide)();
        RunFrames(FADE_FRAMES);
    }
    Upgrades()->Show();  // it lies below the board, over no cell
    Press('s');
    EXPECT_EQ(Moves(), 1) << "with nothing over the cell";
    EXPECT_EQ(numhop::PlayerManager::instance->Y, 2);
    EXPECT_EQ(Stored(numhop::GameManager::TUTORIAL_DONE_PPREF), 1);
}

// Behind the opaque cover the next level may not be set up yet; once it fades, the player
// sees the board and plays it.
TEST_F(KeysUnderTheInterface, TheCoverStopsTapsWhileOpaqueAndNotOnceItFades) {
    BootToLevel();
    RunFrames(FADE_FRAMES);
    Hud()->ShowBlackScreen();
    TapCell(2, 1);
    RunFrames(FADE_FRAMES);
    EXPECT_EQ(Moves(), 0);

    Hud()->FadeOutBlackScreen();
    RunFrames(1);  // the fade's first frame shows it opaque still
    RunUntilTheCoverLetsTapsThrough();
    EXPECT_LT(Hud()->blackScreenFading->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    TapCell(2, 1);
    EXPECT_EQ(Moves(), 1);
}

}  // namespace
