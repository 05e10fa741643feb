/*
 * Checks which way ChooseHop moves the number for a given policy and a hand-built 3 by 3 board.
 * Board and Card build the input, and a table of cases covers the policies with one right answer.
 * The random policy is judged by the set of hops it makes over many draws.
 */
#include "app/simulate_policy.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace app {
namespace {

using numhop::SIGN;

// The number on the centre cell (1, 1), cards on the other cells as given; a cell left out
// shows no card.
SeenBoard Board(int score, std::initializer_list<std::pair<std::pair<int, int>, SeenCard>> cards) {
    SeenBoard board;
    board.score = score;
    // The first index is x and the second y, so a card at (2, 1) is reached from the centre by the
    // hop {1, 0}.
    for (const auto& [cell, card] : cards) board.cards[cell.first][cell.second] = card;
    return board;
}

SeenCard Card(SIGN sign, int number) { return {true, sign, number}; }

TEST(SimulatePolicy, GreedyAndCarefulPickTheirHop) {
    // From 10, greedy prefers times 2 (20) to plus 7 (17), and 10 / 2 = 5 to 10 - 12. Careful
    // leaves 19, which has only minus 30 cards beside it, for 15, which can then double to 30.
    const struct {
        const char* why;
        Policy policy;
        SeenBoard board;
        Hop expected;
    } cases[] = {
        {"greedy takes the biggest number now",
         Policy::Greedy,
         Board(10, {{{0, 1}, Card(SIGN::PLUS, 5)},
                    {{2, 1}, Card(SIGN::MULTIPLY, 2)},
                    {{1, 0}, Card(SIGN::PLUS, 7)},
                    {{1, 2}, Card(SIGN::MINUS, 4)}}),
         {1, 0}},
        {"greedy halves rather than falls to 0",
         Policy::Greedy,
         Board(10, {{{0, 1}, Card(SIGN::MINUS, 12)}, {{2, 1}, Card(SIGN::DIVIDE, 2)}}),
         {1, 0}},
        {"careful passes up a big card with only a fall after it",
         Policy::Careful,
         Board(10, {{{0, 1}, Card(SIGN::PLUS, 9)},
                    {{0, 0}, Card(SIGN::MINUS, 30)},
                    {{0, 2}, Card(SIGN::MINUS, 30)},
                    {{2, 1}, Card(SIGN::PLUS, 5)},
                    {{2, 0}, Card(SIGN::MULTIPLY, 2)}}),
         {1, 0}},
        {"ties go to the first of left, right, up, down",
         Policy::Greedy,
         Board(10, {{{1, 0}, Card(SIGN::PLUS, 5)}, {{2, 1}, Card(SIGN::PLUS, 5)}}),
         {1, 0}},
    };
    std::mt19937_64 choices(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::optional<Hop> hop = ChooseHop(c.policy, c.board, choices);
        // Stops the test before an empty optional is dereferenced below.
        ASSERT_TRUE(hop.has_value());
        EXPECT_EQ(*hop, c.expected) << hop->dx << "," << hop->dy;
    }
}

TEST(SimulatePolicy, RandomHopsOnlyOntoShownCardsBesideTheNumber) {
    SeenBoard board = Board(10, {{{0, 1}, Card(SIGN::PLUS, 5)},
                                 {{1, 2}, Card(SIGN::MINUS, 5)},
                                 {{0, 0}, Card(SIGN::PLUS, 5)}});
    // Made once outside the loop: reseeded for each draw, it would repeat the same choice.
    std::mt19937_64 choices(3);
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 100; ++i) {
        std::optional<Hop> hop = ChooseHop(Policy::Random, board, choices);
        ASSERT_TRUE(hop.has_value());
        seen.insert({hop->dx, hop->dy});
    }
    // The card at (0, 0) is diagonal to the centre, so no hop may lead there.
    EXPECT_EQ(seen, (std::set<std::pair<int, int>>{{-1, 0}, {0, 1}}));
    EXPECT_FALSE(ChooseHop(Policy::Greedy, Board(10, {}), choices).has_value());
}

}  // namespace
}  // namespace app
