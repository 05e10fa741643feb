// The one random generator of a run: seeded once, so a seed replays a whole run.
#pragma once

#include <cstdint>
#include <deque>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t GetSeed() const { return seed; }

    /// A float in [0, 1], both ends included.
    float Value();
    /// A float in [min, max], both ends included.
    float Range(float min, float max);
    /// An integer in [min, max), the upper bound excluded; min when max <= min.
    int Range(int min, int max);

    /// Tests: the next Value() calls return these, in order, before the generator resumes.
    void FeedValues(std::initializer_list<float> values);
    /// Tests: the next Range(int, int) calls return these, in order.
    void FeedIntegers(std::initializer_list<int> values);

private:
    uint64_t seed = 1;
    std::mt19937 generator;
    std::deque<float> fedValues;
    std::deque<int> fedIntegers;
};

/// The running engine's generator.
Random& GameRandom();
/// The running engine's second generator, for looks and sounds that play no part in the
/// game (pieces of a burst, a refused click's sound): drawing from it never shifts what
/// GameRandom deals a seed.
Random& EffectsRandom();

}  // namespace engine
