// What a card does to the player's number.
#pragma once

#include "game/core/game_types.h"

namespace numhop {

/// The score after taking a card of `sign` with number `n`, never below 0.
/// PLUS and MULTIPLY stop at 2147483647 rather than wrapping round, so doubling a big
/// number never ends a level; DIVIDE halves, rounding up.
int ApplyCard(int score, SIGN sign, int n);

/// PLUS and MULTIPLY cards are positive.
inline bool IsPositive(SIGN sign) { return sign == SIGN::PLUS || sign == SIGN::MULTIPLY; }
inline bool IsNegative(SIGN sign) { return sign == SIGN::MINUS || sign == SIGN::DIVIDE; }

}  // namespace numhop
