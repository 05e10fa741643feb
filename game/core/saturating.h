// Sums for amounts that a player grows or a save holds: they stop at the ends of an int
// instead of wrapping round, which would be undefined and turn a fortune into a debt.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

namespace numhop {

/// `value` brought within what an int holds.
inline int SaturateToInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

/// a + b, stopping at INT_MIN or INT_MAX.
inline int AddSaturated(int a, int b) { return SaturateToInt(int64_t{a} + int64_t{b}); }

}  // namespace numhop
