/*
 * Deals numbers from one seeded generator, except that queued fed values come out first and leave
 * the generator where it was.
 */
#include "engine/random.h"

#include "engine/engine.h"

namespace engine {

namespace {
// 24 bits keep every step exactly representable in a float, so 0 and 1 both come up.
constexpr uint32_t VALUE_STEPS = (1u << 24) - 1;
}  // namespace

void Random::Seed(uint64_t s) {
    seed = s;
    std::seed_seq sequence{static_cast<uint32_t>(s), static_cast<uint32_t>(s >> 32)};
    generator.seed(sequence);
}

float Random::Value() {
    if (!fedValues.empty()) {
        float v = fedValues.front();
        fedValues.pop_front();
        return v;
    }
    // Keeps the top 24 of 32 bits: 0 gives 0.0 and 16777215 gives 1.0.
    uint32_t bits = generator() >> 8;
    return static_cast<float>(bits % (VALUE_STEPS + 1)) / static_cast<float>(VALUE_STEPS);
}

// A fed value acts as a fraction here: 0.5 in Range(2, 6) gives 4.
float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
    // Fed integers are returned as they are, not held to min and max.
    if (!fedIntegers.empty()) {
        int v = fedIntegers.front();
        fedIntegers.pop_front();
        return v;
    }
    // An empty range returns before drawing, so it does not advance the generator.
    if (max <= min) return min;
    // Multiply-shift rather than modulo: the same result on every standard library.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Scales a 32-bit draw to [0, span): with span 6, a draw of 2^31 picks 3.
    uint64_t pick = (static_cast<uint64_t>(generator()) * span) >> 32;
    return static_cast<int>(min + static_cast<int64_t>(pick));
}

void Random::FeedValues(std::initializer_list<float> values) {
    fedValues.insert(fedValues.end(), values);
}

void Random::FeedIntegers(std::initializer_list<int> values) {
    fedIntegers.insert(fedIntegers.end(), values);
}

Random& GameRandom() { return Engine::Current().random; }
Random& EffectsRandom() { return Engine::Current().effectsRandom; }

}  // namespace engine
