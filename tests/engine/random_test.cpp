/*
 * Pins down the random generator: the bounds of its ranges, replay from a seed, and numbers fed in
 * by hand. Seeds are fixed, so a run repeats the one before. Sequences are compared by drawing
 * equally often from two generators, which stay in step only while both have used up the same
 * amount.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

using engine::Random;

// Enough draws to come close to both ends of the range and to hit each integer of the small ranges
// below.
constexpr int DRAWS = 20000;

std::vector<float> Values(Random& random, int count) {
    std::vector<float> drawn;
    for (int i = 0; i < count; ++i) drawn.push_back(random.Value());
    return drawn;
}

TEST(EngineRandom, ValueStaysWithinZeroAndOne) {
    Random random(42);
    float lowest = 1.0f;
    float highest = 0.0f;
    for (float v : Values(random, DRAWS)) {
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    // Spread over the whole range, not stuck in a corner of it.
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
}

TEST(EngineRandom, IntegerRangeExcludesItsMax) {
    struct Case {
        int min;
        int max;
    };
    // Ranges below zero and across it are included: {-2, 2} must give -2, -1, 0 and 1, four
    // different values.
    const Case cases[] = {{0, 1}, {0, 3}, {-2, 2}, {7, 10}, {-5, -4}};
    Random random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
        std::set<int> seen;
        for (int i = 0; i < DRAWS; ++i) {
            int v = random.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << "every value comes up";
    }
    // An empty or reversed range gives its min.
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(4, 1), 4);
}

TEST(EngineRandom, FloatRangeStaysWithinItsEnds) {
    Random random(3);
    for (int i = 0; i < DRAWS; ++i) {
        float v = random.Range(-2.5f, 4.0f);
        ASSERT_GE(v, -2.5f);
        ASSERT_LE(v, 4.0f);
    }
}

TEST(EngineRandom, SameSeedGivesTheSameSequence) {
    Random a(1234);
    Random b(1234);
    Random other(1235);
    std::vector<float> first = Values(a, 64);
    EXPECT_EQ(first, Values(b, 64));
    EXPECT_NE(first, Values(other, 64));
    // Both have made 64 draws by now, so the integers must agree as well.
    for (int i = 0; i < 64; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));

    a.Seed(1234);
    EXPECT_EQ(a.GetSeed(), 1234u);
    EXPECT_EQ(Values(a, 64), first) << "seeding again replays from the start";
}

TEST(EngineRandom, FedNumbersComeFirstThenTheGeneratorGoesOn) {
    Random fed(99);
    // Has the same seed and is fed nothing, so it shows where the generator of the other should
    // stand.
    Random plain(99);
    fed.FeedValues({0.25f, 1.0f});
    fed.FeedIntegers({5, -3});

    EXPECT_EQ(fed.Value(), 0.25f);
    // The second fed value, 1, scales to 0 + 1 * 8, so a float range can reach its max.
    EXPECT_EQ(fed.Range(0.0f, 8.0f), 8.0f) << "a float range draws a fed value";
    EXPECT_EQ(fed.Range(0, 10), 5);
    // A fed integer is the result itself and no offset from min, or this would be -13.
    EXPECT_EQ(fed.Range(-10, 10), -3);
    // Fed numbers take nothing from the generator.
    EXPECT_EQ(Values(fed, 16), Values(plain, 16));
    EXPECT_EQ(fed.Range(0, 1000), plain.Range(0, 1000));
}

}  // namespace
