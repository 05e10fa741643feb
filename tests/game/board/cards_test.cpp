// The cards: their numbers, their signs, the first cards of a level, neighbours and taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/event_record.h"
#include "tests/game/board/board_world.h"

namespace {

using numhop::SIGN;
using numhop::Waypoint;
using Cards = boardtest::BoardWorld;

// Samples the range instead of reading it: 20000 draws per sign make it all but certain that both
// ends turn up, even among the 351 values from 400 to 750. The exact comparisons therefore fail if
// a bound moves by one in either direction.
TEST_F(Cards, NumbersFollowTheLevelsBestScore) {
    struct Case {
        float reference;
        int lowest;
        int highest;
    };
    // 10 gives 4 to 8, and 4 is raised to 5; 1 gives 1, raised to 5. Both ends are
    // rounded up: 11 gives 4.4 to 8.25, so 5 to 9; 13 gives 5.2 to 9.75, so 6 to 10.
    const Case cases[] = {{1, 5, 5},    {10, 5, 8},    {11, 5, 9},      {13, 6, 10},
                          {25, 10, 19}, {100, 40, 75}, {1000, 400, 750}};
    Waypoint* cell = Cell(0, 0);
    for (const Case& c : cases) {
        for (SIGN sign : {SIGN::PLUS, SIGN::MINUS}) {
            // The first draw replaces both starting values, since no expected number is below 5.
            int lowest = INT32_MAX;
            int highest = 0;
            for (int i = 0; i < 20000; ++i) {
                cell->GenerateNumber(c.reference, sign);
                lowest = std::min(lowest, cell->CurrentNumber);
                highest = std::max(highest, cell->CurrentNumber);
            }
            EXPECT_EQ(cell->CurrentSign, sign);
            EXPECT_EQ(lowest, c.lowest) << c.reference;
            EXPECT_EQ(highest, c.highest) << c.reference;
        }
    }
}

// The references differ widely so that a number scaled from them would show: with 123456 a plus
// card would be drawn from tens of thousands.
TEST_F(Cards, MultiplyAndDivideAlwaysCarryTwo) {
    for (float reference : {1.0f, 10.0f, 123456.0f})
        for (SIGN sign : {SIGN::MULTIPLY, SIGN::DIVIDE}) {
            Cell(0, 0)->GenerateNumber(reference, sign);
            EXPECT_EQ(Cell(0, 0)->CurrentNumber, 2);
        }
}

TEST_F(Cards, BigNumbersAreTheNearestAFloatHolds) {
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold; it lies halfway between
    // two floats and rounds to the even one, 16777216. The reference of 30000000 gives a range of
    // 12000000 to 22500000, so the fed number is one that play could draw.
    world.random.FeedIntegers({16777217});
    Cell(0, 0)->GenerateNumber(30000000.0f, SIGN::PLUS);
    EXPECT_EQ(Cell(0, 0)->CurrentNumber, 16777216);
}

// The expected signs fit a positive chance of 0.3 + 0.4 * negatives / moves, less 0.2 once the
// best score passes 10000. Two negatives in four moves give 0.5, or 0.3 with the penalty; two in
// one move give 1.1, which no draw can exceed.
TEST_F(Cards, SignChances) {
    struct Case {
        const char* what;
        int maxScore;
        int moves;
        int negatives;
        float r1;
        float r2;
        SIGN expected;
    };
    const Case cases[] = {
        {"ratio 0.5 gives 50 %: r1 on the chance is positive", 10, 4, 2, 0.5f, 1.0f, SIGN::PLUS},
        {"just above the chance is negative", 10, 4, 2, 0.5001f, 1.0f, SIGN::MINUS},
        {"10000 takes no penalty", 10000, 4, 2, 0.5f, 1.0f, SIGN::PLUS},
        {"10001 takes it: 30 %", 10001, 4, 2, 0.3f, 1.0f, SIGN::PLUS},
        {"above 30 % with the penalty", 10001, 4, 2, 0.31f, 1.0f, SIGN::MINUS},
        {"r2 on the multiplier chance multiplies", 10, 4, 2, 0.5f, 0.1f, SIGN::MULTIPLY},
        {"and divides when negative", 10, 4, 2, 0.6f, 0.1f, SIGN::DIVIDE},
        {"just above the multiplier chance", 10, 4, 2, 0.5f, 0.1001f, SIGN::PLUS},
        {"multiplier chance whatever the score", 50000, 4, 2, 0.0f, 0.1f, SIGN::MULTIPLY},
        {"two negatives in one move: 110 %, always positive", 10, 1, 2, 1.0f, 1.0f, SIGN::PLUS},
        {"no negatives: 30 %", 10, 5, 0, 0.31f, 1.0f, SIGN::MINUS},
    };
    for (const Case& c : cases) {
        player->MaxScore = c.maxScore;
        player->NumberOfMoves = c.moves;
        player->NumberOfNegativeCardsTaken = c.negatives;
        // The order matters: the first value decides between positive and negative, the second
        // whether the card becomes a multiply or divide one, which happens up to and including
        // 0.1.
        world.random.FeedValues({c.r1, c.r2});
        EXPECT_EQ(level->DetermineNextNumberSign(), c.expected) << c.what;
    }
}

TEST_F(Cards, OnlyNegativeCardsAreCounted) {
    // Starts the count from zero, so that what follows comes from the cards laid here alone.
    player->NumberOfNegativeCardsTaken = 0;
    Lay(0, 0, SIGN::PLUS, 6);
    Lay(1, 0, SIGN::MULTIPLY, 2);
    EXPECT_EQ(player->NumberOfNegativeCardsTaken, 0);
    Lay(2, 0, SIGN::MINUS, 6);
    Lay(0, 1, SIGN::DIVIDE, 2);
    EXPECT_EQ(player->NumberOfNegativeCardsTaken, 2);
}

// Feeding 0 twice picks two different cells, because a taken candidate leaves the list: the first
// 0 is (0, 0), the second is (1, 0). The six plus cards draw their numbers unfed, so only their
// sign is checked.
TEST_F(Cards, ALevelStartsWithTwoMinusAndSixPlusCardsAroundThePlayer) {
    // Each card takes a pick of a candidate, then its number: MINUS 5 on the first two.
    world.random.FeedIntegers({0, 5, 0, 5});
    level->StartLevel();
    std::map<SIGN, int> signs;
    for (const auto& cell : level->waypoints) {
        if (cell->HasSameCoordinates(1, 1)) {
            EXPECT_EQ(Displays(1, 1), 0);
            continue;
        }
        ++signs[cell->CurrentSign];
        EXPECT_EQ(cell->Owner()->ChildCount(), 1);
    }
    EXPECT_EQ(signs[SIGN::MINUS], 2);
    EXPECT_EQ(signs[SIGN::PLUS], 6);
    EXPECT_EQ(Cell(0, 0)->CurrentSign, SIGN::MINUS);
    EXPECT_EQ(Cell(1, 0)->CurrentSign, SIGN::MINUS);
    EXPECT_EQ(player->NumberOfNegativeCardsTaken, 2);

    // Keeps only the SDK's events, in order, so that other kinds of record cannot disturb the
    // comparison.
    std::vector<std::string> sdk;
    for (const auto& e : world.events.Events())
        if (e.kind == "sdk") sdk.push_back(e.name);
    // (1, 0) is a MINUS neighbour; (0, 1) is the first PLUS one and gets the hint.
    EXPECT_EQ(sdk, (std::vector<std::string>{"gameplay_started", "level_started",
                                             "tutorial_step_started"}));
}

TEST_F(Cards, NoPlusNeighbourShowsNoHint) {
    // From a corner the player has two neighbours; both get the MINUS cards.
    player->X = 0;
    // Moves only the player's coordinates, before the set-up reads them; (1, 1) then counts as an
    // ordinary cell.
    player->Y = 0;
    // Candidates (1,0) (2,0) (0,1) …: pick 0, then 1 once (1,0) is taken.
    world.random.FeedIntegers({0, 5, 1, 5});
    level->InitializeLevel();
    // Without both minus cards in place the check for a missing hint would prove nothing, so the
    // test stops here if either is absent.
    ASSERT_EQ(Cell(1, 0)->CurrentSign, SIGN::MINUS);
    ASSERT_EQ(Cell(0, 1)->CurrentSign, SIGN::MINUS);
    for (const auto& e : world.events.Events()) EXPECT_NE(e.name, "tutorial_step_started");
}

// The first completion stores 2, so play is counted from level 1. Having no unsaved changes
// afterwards shows that completing a level also saves the store.
TEST_F(Cards, CompleteLevelCountsLevelsInTheStore) {
    level->CompleteLevel();
    EXPECT_EQ(engine::Prefs().GetInt("LEVEL", 0), 2);
    EXPECT_FALSE(engine::Prefs().HasUnsavedChanges());
    level->CompleteLevel();
    EXPECT_EQ(engine::Prefs().GetInt("LEVEL", 0), 3);
    EXPECT_EQ(world.events.Events().back().name, "level_completed");
    // One more than INT32_MAX would overflow a signed int, so the largest count has to stay as it
    // is.
    engine::Prefs().SetInt("LEVEL", INT32_MAX);
    level->CompleteLevel();
    EXPECT_EQ(engine::Prefs().GetInt("LEVEL", 0), INT32_MAX) << "the count stops there";
}

// The vectors are compared in order, so this also fixes the sequence, row by row and left to
// right: around (1, 1) come the cell above, the left, the right, then the one below. Picks by
// index, such as the first plus neighbour for the hint, depend on it.
TEST_F(Cards, NeighboursAreInRowOrColumnInBoardOrder) {
    auto coordinates = [&](int x, int y) {
        std::vector<std::pair<int, int>> found;
        for (Waypoint* w : level->FindNeighbours(x, y)) found.emplace_back(w->X, w->Y);
        return found;
    };
    using Cells = std::vector<std::pair<int, int>>;
    EXPECT_EQ(coordinates(0, 0), (Cells{{1, 0}, {0, 1}}));
    EXPECT_EQ(coordinates(1, 0), (Cells{{0, 0}, {2, 0}, {1, 1}}));
    EXPECT_EQ(coordinates(1, 1), (Cells{{1, 0}, {0, 1}, {2, 1}, {1, 2}}));
    EXPECT_EQ(coordinates(3, 2), (Cells{{2, 2}})) << "the point itself need not be a cell";

    Waypoint* centre = Cell(1, 1);
    EXPECT_FALSE(centre->IsNeighbour(1, 1));
    EXPECT_FALSE(centre->IsNeighbour(0, 0));
    // Same column but two rows away: sharing a line is not enough, the distance must be one.
    EXPECT_FALSE(centre->IsNeighbour(1, 3));
    EXPECT_TRUE(centre->IsNeighbour(2, 1));
}

TEST_F(Cards, OnlyATapNextToThePlayerMovesIt) {
    LayNumberedBoard();
    for (auto [x, y] : {std::pair{1, 1}, {0, 0}, {2, 2}}) Tap(x, y);
    EXPECT_EQ(player->NumberOfMoves, 0) << "its own cell and diagonals do nothing";
    Tap(2, 1);
    // No frame has run since the tap, so the move is counted when the hop starts, not when it
    // lands.
    EXPECT_EQ(player->NumberOfMoves, 1);
    EXPECT_TRUE(player->isMoving);
}

// Clearing takes away what is drawn, not the cell's data: sign and number can still be read after
// the display has gone.
TEST_F(Cards, ClearRemovesTheDisplayAtTheEndOfTheFrameAndKeepsTheCard) {
    Cell(0, 0)->Clear();  // nothing to clear
    Lay(0, 0, SIGN::MINUS, 7);
    Cell(0, 0)->Clear();
    EXPECT_EQ(Displays(0, 0), 1) << "still counted until the end of the frame";
    RunFrames(1);
    EXPECT_EQ(Displays(0, 0), 0);
    EXPECT_EQ(Cell(0, 0)->CurrentSign, SIGN::MINUS);
    EXPECT_EQ(Cell(0, 0)->CurrentNumber, 7);
}

}  // namespace
