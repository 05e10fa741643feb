#include <gtest/gtest.h>

#include "tests/game/board/board_world.h"

namespace {

using KeyboardMoves = boardtest::BoardWorld;

TEST_F(KeyboardMoves, ArrowsAndWasdHopToTheCellOnThatSide) {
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

}  // namespace
