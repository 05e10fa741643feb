#include "game/services/audio_manager.h"

#include <string>

#include "engine/engine.h"

namespace numhop {

void AudioManager::Play(std::string_view name) {
    engine::GameEvents().Add("sound", std::string(name), {{"volume", 1.0}, {"pitch", 1.0}});
    engine::Engine::Current().Audio().Play(name, 1.0f, 1.0f, false);
}

// The sounds themselves arrive with the audio layer; the switch is kept already.
void AudioManager::ActivateSound() { engine::Prefs().SetInt("Sound", 1); }
void AudioManager::DesactivateSound() { engine::Prefs().SetInt("Sound", 0); }

}  // namespace numhop
