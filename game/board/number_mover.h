// Slides a card's display in a straight line to its new cell, then leaves it there.
#pragma once

#include <glm/glm.hpp>

#include "engine/behaviour.h"
#include "engine/event.h"

namespace numhop {

class NumberMover : public engine::Cloneable<NumberMover, engine::Behaviour> {
public:
    /// World position to travel to.
    glm::vec3 destination{0.0f};
    /// Raised once, on arrival; the mover then removes itself.
    engine::Event<> OnTravelDone_CreateNumberOnEmptyOrigin;
    /// World units per second.
    float MOVE_SPEED = 30.0f;

    void Update() override;
    bool IsBusy() const override { return true; }
};

}  // namespace numhop
