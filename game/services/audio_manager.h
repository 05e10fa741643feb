// The game's sounds, played by name, and the sound switch.
#pragma once

#include <string_view>
#include <vector>

#include "engine/platform.h"
#include "game/core/singleton.h"
#include "game/services/sound.h"

namespace numhop {

class AudioManager : public engine::Cloneable<AudioManager, Singleton<AudioManager>> {
public:
    /// The sound switch: 1 on, 0 off; absent reads as on.
    static constexpr const char* SOUND_PPREF = "Sound";

    /// The output group of every sound.
    engine::MixerGroup mixerGroup;
    /// Every playable sound, from the scene; the first of a name is the one played.
    std::vector<Sound> sounds;

    AudioManager() = default;
    /// A copy makes sources of its own when it wakes.
    AudioManager(const AudioManager& other);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Gives every sound a source of its own, on this manager.
    void Init();
    /// Plays the named sound with a freshly varied volume and pitch, restarting it if it is
    /// still sounding. Silent while the switch is off and until Start; an unknown name plays
    /// nothing.
    void Play(std::string_view name);
    /// Plays as Play does, its variation drawn from the effects' generator: for sounds that
    /// come with no move (a refused purchase, the level's end), so they never change the
    /// cards a seed deals.
    void PlayEffect(std::string_view name);
    /// Both write the switch to the store without saving it, and leave sounds already
    /// sounding alone.
    void ActivateSound();
    void DesactivateSound();

private:
    Sound* Find(std::string_view name);
    void PlayVaried(std::string_view name, engine::Random& random);
    /// Nothing calls it; not gated by the switch.
    void StopPlaying(std::string_view name);

    bool isSoundActivated = false;
    /// Every source Init made, released with the manager: a second Init keeps the first ones.
    std::vector<engine::AudioSourceId> ownedSources;
};

}  // namespace numhop
