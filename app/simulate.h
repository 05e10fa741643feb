// `numhop simulate`: simulated players play careers of levels headless, through the real
// scenes and the game's own input, and their figures go into a folder (docs/simulate.md).
#pragma once

#include "app/options.h"

namespace app {

/// Plays the careers and writes levels.csv and summary.md; the process exit code: 0, or 1
/// when the folder cannot be written or a player's process failed.
int RunSimulation(const SimulateOptions& options);

}  // namespace app
