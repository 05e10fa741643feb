// The game's sound clips, made from oscillators at start-up so that no sound files ship.
// Pure functions: the same call gives the same samples, with or without a sound device.
#pragma once

#include <string_view>
#include <vector>

#include "engine/platform.h"

namespace numhop {

/// The clips' names, as the audio manager's sounds name them.
constexpr const char* POSITIVE_CLIP = "positive";
constexpr const char* NEGATIVE_CLIP = "negative";
constexpr const char* LEVEL_END_CLIP = "level-end";
constexpr const char* CLICK_CLIP = "click";
constexpr const char* PURCHASE_CLIP = "purchase";
constexpr const char* NUDGE_CLIP = "nudge";

/// Samples per second of every clip; the clips are mono.
constexpr int CLIP_SAMPLE_RATE = 44100;

/// A bright chime of two quick notes stepping up a fifth (C6, then G6), about 0.18 s: a
/// good move. Samples in [-1, 1].
std::vector<float> SynthesizePositive();
/// A low, hollow bonk whose pitch falls an octave (280 Hz to 140 Hz) with a soft thump at
/// its start, about 0.2 s: a move that does not go. Samples in [-1, 1].
std::vector<float> SynthesizeNegative();
/// A crumble of soft noise as the number breaks, then three notes falling and rising to a
/// resolve (G5, E5, C6), about 0.7 s: the level is over, and it went well. Samples in
/// [-1, 1].
std::vector<float> SynthesizeLevelEnd();
/// A short bright tick, about 0.04 s: a button took the press.
std::vector<float> SynthesizeClick();
/// Three quick notes rising to the octave (E6, G6, C7), about 0.3 s: a purchase went through.
std::vector<float> SynthesizePurchase();
/// A soft low knock, about 0.09 s: a card the number cannot reach from where it stands.
std::vector<float> SynthesizeNudge();
/// The clip of that name: one of the names above; empty for any other name.
std::vector<float> SynthesizeClip(std::string_view clip);

/// Hands every clip to the sound output, which then plays them by name.
void AddGameClips(engine::AudioOutput& audio);

}  // namespace numhop
