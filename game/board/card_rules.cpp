/*
 * Works out a card's effect in 64 bits, where no sum or product of two ints overflows, then brings
 * it back into the int range.
 */
#include "game/board/card_rules.h"

#include <algorithm>
#include <cstdint>

#include "game/core/saturating.h"

namespace numhop {

namespace {
// Exact in integers: a float halves wrongly once the score passes 2^24.
int64_t CeilHalf(int64_t value) { return value >= 0 ? (value + 1) / 2 : value / 2; }
}  // namespace

int ApplyCard(int score, SIGN sign, int n) {
    int64_t s = score;
    int64_t result = s;
    switch (sign) {
        case SIGN::PLUS:
            result = s + n;
            break;
        case SIGN::MINUS:
            result = s - n;
            break;
        case SIGN::MULTIPLY:
            result = s * n;
            break;
        case SIGN::DIVIDE:
            // The card's number plays no part: 7 becomes 4, and 1 stays 1, so halving never takes
            // a positive score to 0.
            result = CeilHalf(s);
            break;
        case SIGN::NONE:
            break;
    }
    return std::max(0, SaturateToInt(result));
}

}  // namespace numhop
