// The player's side of a pickup: whatever it touches that is a collectible goes into the
// inventory. A player object calls these when its trigger is touched.
#pragma once

#include "engine/behaviour.h"
#include "engine/component.h"

namespace numhop {

class AbstractPlayerTrigger : public engine::Behaviour {
public:
    /// `other` is the collider that touched the player.
    virtual void BaseOnTriggerEnter(engine::Component& other);
    virtual void BaseOnTriggerStay(engine::Component&) {}
    virtual void BaseOnTriggerExit(engine::Component&) {}
};

}  // namespace numhop
