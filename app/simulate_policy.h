// How a simulated player picks its next hop from the board it sees: the number, the cell it
// stands on, and the cards shown on the other cells.
#pragma once

#include <array>
#include <optional>
#include <random>

#include "app/options.h"
#include "game/core/game_types.h"

namespace app {

/// One cell as the player sees it; `shown` is false where no card shows (the number's own).
struct SeenCard {
    bool shown = false;
    numhop::SIGN sign = numhop::SIGN::PLUS;
    int number = 0;
};

struct SeenBoard {
    int score = 0;  ///< the number on the board
    int x = 1, y = 1;
    std::array<std::array<SeenCard, 3>, 3> cards{};  ///< [x][y]

    const SeenCard& At(int cx, int cy) const { return cards[cx][cy]; }
};

/// A hop to the cell beside the number: one of (-1, 0), (1, 0), (0, -1), (0, 1).
struct Hop {
    int dx = 0, dy = 0;
    bool operator==(const Hop&) const = default;
};

/// The hop `policy` picks, or none when no card is shown next to the number. `random` draws
/// from `choices`, the player's own generator, never the game's.
///   random:  a uniform neighbour;
///   greedy:  the neighbour whose card leaves the highest number;
///   careful: the best number two hops ahead over the cards shown now (the cell the number
///            leaves shows no card yet, so the second hop never goes back); a hop that ends
///            the level counts as 0. Ties go to the better first hop, then to the first of
///            left, right, up, down.
std::optional<Hop> ChooseHop(Policy policy, const SeenBoard& board, std::mt19937_64& choices);

}  // namespace app
