// The game's sounds, played by name.
#pragma once

#include <string_view>

#include "game/core/singleton.h"

namespace numhop {

class AudioManager : public engine::Cloneable<AudioManager, Singleton<AudioManager>> {
public:
    void Awake() override { SingletonAwake(this); }
    /// An unknown name plays nothing.
    void Play(std::string_view name);
    /// The sound switch, kept in the store under "Sound".
    void ActivateSound();
    void DesactivateSound();
};

}  // namespace numhop
