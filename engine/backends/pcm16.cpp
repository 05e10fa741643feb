/*
 * Scales each float sample by 32767 and rounds to the nearest integer: 0.5 gives 16384, -1 gives
 * -32767.
 */
#include "engine/backends/pcm16.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<int16_t> ToPcm16(const std::vector<float>& samples) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    return pcm;
}

}  // namespace engine
