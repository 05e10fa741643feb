/*
 * Keeps an audio source for each sound and plays it by name with a varied volume and pitch. Awake
 * has the registered manager create the sources, Start reads the stored switch that playing
 * depends on, and OnDestroy releases the sources. The two play calls share one path and differ
 * only in the random generator they use; each sound played is also recorded as a game event.
 */
#include "game/services/audio_manager.h"

#include <string>

#include "engine/engine.h"
#include "engine/random.h"

namespace numhop {

AudioManager::AudioManager(const AudioManager& other)
    : Cloneable(other), mixerGroup(other.mixerGroup), sounds(other.sounds) {
    // The copied ids belong to the other manager, which destroys them itself; ownedSources
    // likewise starts empty in the copy.
    for (Sound& sound : sounds) sound.source = 0;
}

void AudioManager::Awake() {
    SingletonAwake(this);
    // A later duplicate sets the registered manager up again rather than itself.
    if (AudioManager* registered = instance.TryGet()) registered->Init();
}

void AudioManager::Start() { isSoundActivated = engine::Prefs().GetInt(SOUND_PPREF, 1) != 0; }

void AudioManager::OnDestroy() {
    engine::AudioOutput& audio = engine::Engine::Current().Audio();
    // Goes by ownedSources rather than sounds, because a repeated Init overwrites the ids in
    // sounds and leaves the earlier sources listed only here.
    for (engine::AudioSourceId source : ownedSources) audio.DestroySource(source);
    ownedSources.clear();
}

void AudioManager::Init() {
    engine::AudioOutput& audio = engine::Engine::Current().Audio();
    for (Sound& sound : sounds) {
        sound.source = audio.CreateSource(sound.clip, sound.loop, mixerGroup);
        ownedSources.push_back(sound.source);
    }
}

void AudioManager::Play(std::string_view name) { PlayVaried(name, engine::GameRandom()); }

void AudioManager::PlayEffect(std::string_view name) { PlayVaried(name, engine::EffectsRandom()); }

void AudioManager::PlayVaried(std::string_view name, engine::Random& random) {
    // This return and the one for an unknown name come before Vary, so a sound that is not played
    // takes nothing from the generator.
    if (!isSoundActivated) return;
    Sound* sound = Find(name);
    if (!sound) return;
    // Volume is varied before pitch; swapping the two would hand out the generator's values
    // differently for the same seed.
    float volume = Vary(sound->volume, sound->volumeVariance, random);
    float pitch = Vary(sound->pitch, sound->pitchVariance, random);
    engine::Engine::Current().Audio().Play(sound->source, volume, pitch);
    engine::GameEvents().Add("sound", sound->name,
                             {{"volume", double{volume}}, {"pitch", double{pitch}}});
}

void AudioManager::StopPlaying(std::string_view name) {
    if (Sound* sound = Find(name)) engine::Engine::Current().Audio().Stop(sound->source);
}

void AudioManager::ActivateSound() {
    engine::Prefs().SetInt(SOUND_PPREF, 1);
    isSoundActivated = true;
}

void AudioManager::DesactivateSound() {
    engine::Prefs().SetInt(SOUND_PPREF, 0);
    isSoundActivated = false;
}

Sound* AudioManager::Find(std::string_view name) {
    for (Sound& sound : sounds)
        if (sound.name == name) return &sound;
    return nullptr;
}

}  // namespace numhop
