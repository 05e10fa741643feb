#include "game/services/sound.h"

#include "engine/random.h"

namespace numhop {

float Vary(float base, float variance) {
    float half = 0.5f * variance;
    return base * (1.0f + engine::GameRandom().Range(-half, half));
}

}  // namespace numhop
