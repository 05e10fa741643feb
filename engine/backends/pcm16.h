// Samples as a sound device takes them: 16-bit PCM.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// 16-bit PCM of samples in [-1, 1]; values beyond are clamped.
std::vector<int16_t> ToPcm16(const std::vector<float>& samples);

}  // namespace engine
