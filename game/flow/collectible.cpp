/*
 * Plays a pickup's named sound; without a name or an audio manager it stays silent.
 */
#include "game/flow/collectible.h"

#include "game/services/audio_manager.h"

namespace numhop {

void Collectible::PlaySound() const {
    if (!soundName.empty() && AudioManager::instance.IsValid())
        AudioManager::instance->Play(soundName);
}

}  // namespace numhop
