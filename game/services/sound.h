// One named sound of the game: its clip and how each play of it sounds.
#pragma once

#include <string>

#include "engine/platform.h"
#include "engine/random.h"

namespace numhop {

/// A plain record; the scene fills in the list of them, the audio manager plays them.
/// The empty braces let designated initialisers leave fields out without a warning.
struct Sound {
    /// Callers play the sound by it; compared exactly, case included.
    std::string name{};
    /// The clip's asset name.
    std::string clip{};
    float volume = 0.75f;         ///< 0 to 1
    float volumeVariance = 0.1f;  ///< 0 to 1, relative to `volume`, half of it on each side
    float pitch = 1.0f;           ///< 0.1 to 3
    float pitchVariance = 0.1f;   ///< 0 to 1, relative to `pitch`, half of it on each side
    bool loop = false;
    /// Carried only: every sound plays through the audio manager's group.
    engine::MixerGroup mixerGroup{};
    /// Made by AudioManager::Init; the manager owns it.
    engine::AudioSourceId source = 0;
};

/// `base` times (1 + r), r drawn from the game's generator in [-variance/2, +variance/2],
/// both ends included.
float Vary(float base, float variance);
/// The same, drawn from `random`.
float Vary(float base, float variance, engine::Random& random);

}  // namespace numhop
