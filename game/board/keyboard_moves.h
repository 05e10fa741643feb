// The arrow keys and W, A, S, D hop the player's number to the cell on that side, through
// the cell's own tap handler, exactly as a tap on it would.
#pragma once

#include "engine/behaviour.h"

namespace numhop {

class KeyboardMoves : public engine::Cloneable<KeyboardMoves, engine::Behaviour> {
public:
    void Update() override;
};

}  // namespace numhop
