// The tile under each card leans towards teal for a good card and rust for a bad one, and
// stays plain where no card lies.
#include "game/board/tile_tint.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/board/board_world.h"

namespace {

using numhop::SIGN;
using numhop::TileTint;

class TileTints : public boardtest::BoardWorld {
protected:
    const TileTint& Tint(int x, int y) const {
        return *Cell(x, y)->Owner()->GetComponent<TileTint>();
    }
    engine::MaterialRef Drawn(int x, int y) const {
        const auto& materials =
            Cell(x, y)->Owner()->GetComponent<engine::MeshRenderer>()->materials;
        return materials.size() == 1 ? materials.front() : nullptr;
    }
};

TEST_F(TileTints, EachTileTakesTheTintOfItsCardsKind) {
    const struct {
        int x, y;
        SIGN sign;
        bool good;
    } cases[] = {
        {0, 0, SIGN::PLUS, true},
        {1, 0, SIGN::MULTIPLY, true},
        {2, 0, SIGN::MINUS, false},
        {0, 1, SIGN::DIVIDE, false},
    };
    for (const auto& c : cases) Lay(c.x, c.y, c.sign, 7);
    RunFrames(2);  // the laid displays replace the old ones at the end of a frame
    for (const auto& c : cases) {
        const TileTint& tint = Tint(c.x, c.y);
        EXPECT_EQ(Drawn(c.x, c.y), c.good ? tint.good : tint.bad) << Shown(c.x, c.y);
    }
    // The player's number stands on its own object, not on a card of the cell.
    EXPECT_EQ(Drawn(player->X, player->Y), Tint(player->X, player->Y).plain);
    EXPECT_NE(Tint(0, 0).good, Tint(0, 0).bad);
    EXPECT_NE(Tint(0, 0).good, Tint(0, 0).plain);
}

TEST_F(TileTints, TheTintFollowsTheCardsAsTheyMove) {
    LayNumberedBoard();
    Lay(1, 0, SIGN::MINUS, 5);
    Settle();
    Tap(1, 0);
    Settle();
    ASSERT_EQ(player->X, 1);
    ASSERT_EQ(player->Y, 0);
    EXPECT_EQ(Drawn(1, 0), Tint(1, 0).plain) << "the number stands there now";
    for (const auto& cell : level->waypoints) {
        if (cell->HasSameCoordinates(player->X, player->Y)) continue;
        const std::string shown = Shown(cell->X, cell->Y);
        ASSERT_FALSE(shown.empty()) << "every other cell holds a card";
        const TileTint& tint = Tint(cell->X, cell->Y);
        const bool good = shown.front() == '+' || shown.front() == 'x';
        EXPECT_EQ(Drawn(cell->X, cell->Y), good ? tint.good : tint.bad)
            << shown << " at " << cell->X << " " << cell->Y;
    }
}

}  // namespace
