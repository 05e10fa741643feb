#include "app/simulate_policy.h"

#include <vector>

#include "game/board/card_rules.h"

namespace app {

namespace {

// Left, right, up (towards row 0), down: the order that breaks ties.
constexpr Hop HOPS[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

bool OnBoard(int x, int y) { return x >= 0 && x <= 2 && y >= 0 && y <= 2; }

// The hops from (x, y) onto a shown card.
std::vector<Hop> HopsFrom(const SeenBoard& board, int x, int y) {
    std::vector<Hop> hops;
    for (const Hop& hop : HOPS) {
        int tx = x + hop.dx, ty = y + hop.dy;
        if (OnBoard(tx, ty) && board.At(tx, ty).shown) hops.push_back(hop);
    }
    return hops;
}

int Take(int score, const SeenCard& card) {
    return numhop::ApplyCard(score, card.sign, card.number);
}

// The best number after a second hop from (x, y), the number being `score` there. The cell
// the first hop leaves shows no card, so the second hop never goes back.
int BestSecondHop(const SeenBoard& board, int x, int y, int score) {
    if (score <= 0) return 0;
    int best = -1;
    for (const Hop& hop : HopsFrom(board, x, y)) {
        int after = Take(score, board.At(x + hop.dx, y + hop.dy));
        if (after > best) best = after;
    }
    return best < 0 ? score : best;
}

}  // namespace

std::optional<Hop> ChooseHop(Policy policy, const SeenBoard& board, std::mt19937_64& choices) {
    std::vector<Hop> hops = HopsFrom(board, board.x, board.y);
    if (hops.empty()) return std::nullopt;
    if (policy == Policy::Random) {
        std::uniform_int_distribution<size_t> pick(0, hops.size() - 1);
        return hops[pick(choices)];
    }
    std::optional<Hop> chosen;
    int bestValue = -1, bestNow = -1;
    for (const Hop& hop : hops) {
        int tx = board.x + hop.dx, ty = board.y + hop.dy;
        int now = Take(board.score, board.At(tx, ty));
        int value = policy == Policy::Careful ? BestSecondHop(board, tx, ty, now) : now;
        if (value > bestValue || (value == bestValue && now > bestNow)) {
            chosen = hop;
            bestValue = value;
            bestNow = now;
        }
    }
    return chosen;
}

}  // namespace app
