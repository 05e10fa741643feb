// The game's sound clips, made from oscillators at start-up so that no sound files ship.
// Pure functions: the same call gives the same samples, with or without a sound device.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

/// Samples per second of every clip; the clips are mono.
constexpr int CLIP_SAMPLE_RATE = 44100;

/// A bright chime of two quick notes stepping up a fifth (C6, then G6), about 0.18 s: a
/// good move. Samples in [-1, 1].
std::vector<float> SynthesizePositive();
/// A low, hollow bonk whose pitch falls an octave (280 Hz to 140 Hz) with a soft thump at
/// its start, about 0.2 s: a move that does not go. Samples in [-1, 1].
std::vector<float> SynthesizeNegative();
/// The clip of that asset name: "positive" or "negative"; empty for any other name.
std::vector<float> SynthesizeClip(std::string_view clip);

/// 16-bit PCM of samples in [-1, 1]; values beyond are clamped.
std::vector<int16_t> ToPcm16(const std::vector<float>& samples);

}  // namespace engine
