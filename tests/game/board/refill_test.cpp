// The refill after a move: the line slides towards the cell the player left, and the end of
// the line gets a new card once the last card has arrived.
#include <gtest/gtest.h>

#include <map>

#include "game/board/number_mover.h"
#include "tests/game/board/board_world.h"

namespace {

using numhop::SIGN;
using Cells = std::map<std::pair<int, int>, std::string>;

class Refill : public boardtest::BoardWorld {
protected:
    /// Every cell holds a card, +11 to +19 in board order: (0,0) +11, (1,0) +12 … (2,2) +19.
    void LayFullBoard() {
        int number = 11;
        for (const auto& cell : level->waypoints) Lay(cell->X, cell->Y, SIGN::PLUS, number++);
        player->NumberOfMoves = 1;
        RunFrames(1);
    }
    /// The next cards drawn during play are PLUS, with these numbers.
    void NextCards(std::initializer_list<int> cardNumbers) {
        for (int n : cardNumbers) {
            world.random.FeedValues({0.0f, 1.0f});
            world.random.FeedIntegers({n});
        }
    }
    /// The player's number left `from` (it showed no card) and has arrived on `to`.
    void Arrive(std::pair<int, int> from, std::pair<int, int> to) {
        Cell(from.first, from.second)->Clear();
        Cell(to.first, to.second)->Clear();
        level->ReorderWaypoints(Cell(from.first, from.second), Cell(to.first, to.second));
    }
    /// Every display has arrived on its own cell, and reads what the cell holds.
    void ExpectBoard(const Cells& changed, std::pair<int, int> playerCell) {
        int number = 11;
        for (const auto& cell : level->waypoints) {
            std::pair<int, int> at{cell->X, cell->Y};
            std::string expected = "+" + std::to_string(number++);
            if (changed.contains(at)) expected = changed.at(at);
            if (at == playerCell) expected = "";
            EXPECT_EQ(Shown(at.first, at.second), expected) << at.first << " " << at.second;
            if (expected.empty()) continue;
            EXPECT_EQ(Displays(at.first, at.second), 1) << at.first << " " << at.second;
            EXPECT_EQ("+" + std::to_string(cell->CurrentNumber), expected);
            glm::vec3 display = cell->Owner()->GetChild(0)->transform.GetPosition();
            glm::vec3 centre = cell->Owner()->transform.GetPosition();
            EXPECT_NEAR(display.x, centre.x, 1e-5f);
            EXPECT_NEAR(display.z, centre.z, 1e-5f);
        }
    }
};

TEST_F(Refill, WorkedExamples) {
    struct Case {
        std::pair<int, int> from;
        std::pair<int, int> to;
        std::pair<int, int> pending;  ///< the cell whose card slid away with none behind it
        Cells after;
    };
    const Case cases[] = {
        {{1, 1}, {2, 1}, {0, 1}, {{{1, 1}, "+14"}, {{0, 1}, "+99"}}},  // in line
        {{1, 0}, {1, 1}, {0, 0}, {{{1, 0}, "+11"}, {{0, 0}, "+99"}}},  // sideways, board order
        {{0, 0}, {1, 0}, {0, 2}, {{{0, 0}, "+14"}, {{0, 1}, "+17"}, {{0, 2}, "+99"}}},
        {{2, 2}, {2, 1}, {0, 2}, {{{2, 2}, "+18"}, {{1, 2}, "+17"}, {{0, 2}, "+99"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "move " << c.from.first << "," << c.from.second
                                          << " to " << c.to.first << "," << c.to.second);
        LayFullBoard();
        NextCards({99});
        Arrive(c.from, c.to);
        // While its card travels the pending cell shows none and reads 0, its sign kept.
        numhop::Waypoint* pending = Cell(c.pending.first, c.pending.second);
        EXPECT_EQ(pending->Owner()->ChildCount(), 0);
        EXPECT_EQ(pending->CurrentNumber, 0);
        EXPECT_EQ(pending->CurrentSign, SIGN::PLUS);
        Settle();
        ExpectBoard(c.after, c.to);
    }
}

TEST_F(Refill, PendingCellTakenByALaterMoveGetsACardAtOnceAndBothRefillsRun) {
    LayFullBoard();
    NextCards({98, 97, 96});
    Arrive({1, 1}, {2, 1});  // (0, 1) is pending while +14 slides to (1, 1)
    ASSERT_EQ(Displays(0, 1), 0);

    // In the same frame (0, 0) is refilled from its column: (0, 1) draws +98 at once, which
    // slides on, and +17 follows from (0, 2), which is left pending in its turn.
    Cell(0, 0)->Clear();
    Cell(0, 0)->Refill(Cell(1, 0), 1, 0, true);
    EXPECT_EQ(Cell(0, 0)->CurrentNumber, 98);
    EXPECT_EQ(Cell(0, 1)->CurrentNumber, 17);
    EXPECT_EQ(Cell(0, 2)->CurrentNumber, 0);

    Settle();
    // +17 reaches (0, 1) and (0, 2) draws +97; then +14 reaches (1, 1) and the earlier
    // refill of (0, 1) draws +96, which replaces the +17 that had arrived there.
    ExpectBoard({{{0, 0}, "+98"}, {{0, 1}, "+96"}, {{0, 2}, "+97"}, {{1, 1}, "+14"}}, {2, 1});
}

TEST_F(Refill, DisplayClaimedWhileGlidingCarriesTwoMovers) {
    LayFullBoard();
    NextCards({99, 98});
    Arrive({1, 1}, {2, 1});  // +14 glides from (0, 1) to (1, 1)
    RunFrames(1);            // and the cleared displays are gone
    numhop::Waypoint* centre = Cell(1, 1);
    engine::SceneObject* gliding = centre->Owner()->GetChild(0);
    // The centre is claimed in its turn by (1, 0) before the card has arrived.
    Cell(1, 0)->Clear();
    Cell(1, 0)->ClaimNumberFromOtherWaypoint(centre, 0, -1);
    std::vector<glm::vec3> destinations;
    for (const auto& component : gliding->Components())
        if (auto* mover = dynamic_cast<numhop::NumberMover*>(component.get()))
            destinations.push_back(mover->destination);
    glm::vec3 height{0.0f, gliding->transform.GetPosition().y, 0.0f};
    EXPECT_EQ(destinations, (std::vector<glm::vec3>{numhop::CellPosition(1, 1) + height,
                                                    numhop::CellPosition(1, 0) + height}));
    EXPECT_EQ(gliding->Parent(), Cell(1, 0)->Owner());
}

}  // namespace
