// One run of the game, in a window or headless, from the parsed command line.
#pragma once

#include "app/options.h"
#include "app/script.h"

namespace app {

/// Plays the game and returns the process exit code: 0, or 1 when the game cannot start
/// (no display) or its report cannot be written.
int RunGame(const Options& options, const ScriptParse& script);

}  // namespace app
