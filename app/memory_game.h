// The game as `numhop --headless` starts it, with its store in memory: for the simulator's
// players and the benchmarks, each of which plays a game of its own in one process.
#pragma once

#include "engine/engine.h"

namespace app {

/// Forgets the managers of a game before (as a new process starts), gives `world` a store
/// in memory and the publisher SDK's clock, and loads the main scene.
void StartMemoryGame(engine::Engine& world);

}  // namespace app
