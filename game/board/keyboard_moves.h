// The arrow keys and W, A, S, D hop the player's number to the cell on that side, through
// the cell's own tap handler, as a tap on it would: only once the level is set up, and not
// when the interface lies over the cell's point on the screen and would take the tap.
#pragma once

#include "engine/behaviour.h"

namespace numhop {

class Waypoint;

/// True when what lies over the cell's point on the screen would take a finger's tap there:
/// a panel, the black cover, the loading screen. With no camera nothing lies over it.
bool IsUnderInterface(const Waypoint& cell);

class KeyboardMoves : public engine::Cloneable<KeyboardMoves, engine::Behaviour> {
public:
    void Update() override;
};

}  // namespace numhop
