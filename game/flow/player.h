// The base of a player object that other code reaches through `Player::instance`.
#pragma once

#include "engine/behaviour.h"
#include "engine/object.h"

namespace numhop {

class Player : public engine::Behaviour {
public:
    static inline engine::Ref<Player> instance;

    /// Makes this object the current player.
    virtual void Setup() { instance = this; }
};

}  // namespace numhop
