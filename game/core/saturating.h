// Sums and conversions for amounts that a player grows or a save holds: they stop at the
// ends of an int instead of wrapping round, which would be undefined and turn a fortune
// into a debt.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace numhop {

/// `value` brought within what an int holds.
inline int SaturateToInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

/// `value` without its fraction, stopping at INT_MIN or INT_MAX; NaN is 0.
inline int SaturateFloatToInt(float value) {
    constexpr float TWO_TO_31 = 2147483648.0f;  // the first float past INT_MAX
    if (std::isnan(value)) return 0;
    if (value >= TWO_TO_31) return INT_MAX;
    if (value < -TWO_TO_31) return INT_MIN;
    return static_cast<int>(value);
}

/// a + b, stopping at INT_MIN or INT_MAX.
inline int AddSaturated(int a, int b) { return SaturateToInt(int64_t{a} + int64_t{b}); }

}  // namespace numhop
