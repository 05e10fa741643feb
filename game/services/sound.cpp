/*
 * Scales a base value by a random factor around 1: base 0.75 with variance 0.1 gives 0.7125 to
 * 0.7875.
 */
#include "game/services/sound.h"

#include "engine/random.h"

namespace numhop {

float Vary(float base, float variance) { return Vary(base, variance, engine::GameRandom()); }

float Vary(float base, float variance, engine::Random& random) {
    float half = 0.5f * variance;
    return base * (1.0f + random.Range(-half, half));
}

}  // namespace numhop
