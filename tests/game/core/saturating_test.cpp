#include "game/core/saturating.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

using numhop::SaturateFloatToInt;

// One conversion serves the card numbers and the upgrade prices: 2^31 is the first float
// an int cannot hold, and the float nearest INT_MAX is 2^31 itself.
TEST(Saturating, AFloatBecomesTheIntItHoldsOrTheEndItPassed) {
    const struct {
        float value;
        int expected;
    } cases[] = {
        {0.0f, 0},
        {7.9f, 7},
        {-7.9f, -7},
        {16777217.0f, 16777216},      // above 2^24 the float holds only the even neighbour
        {2147483520.0f, 2147483520},  // the largest float below 2^31
        {2147483647.0f, INT_MAX},
        {2147483648.0f, INT_MAX},
        {1e30f, INT_MAX},
        {INFINITY, INT_MAX},
        {-2147483648.0f, INT_MIN},
        {-1e30f, INT_MIN},
        {-INFINITY, INT_MIN},
        {NAN, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(SaturateFloatToInt(c.value), c.expected) << c.value;
}

}  // namespace
