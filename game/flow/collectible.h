// A pickup worth an amount of one currency. The game places none; a scene may.
#pragma once

#include <string>

#include "engine/behaviour.h"
#include "game/core/game_types.h"

namespace numhop {

class Collectible : public engine::Cloneable<Collectible, engine::Behaviour> {
public:
    int value = 0;
    ResourceType resourceType = ResourceType::GOLD;
    /// Played when collected; empty plays nothing.
    std::string soundName;

    void PlaySound() const;
};

}  // namespace numhop
