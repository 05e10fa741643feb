// One run of the game, in a window or headless, from the parsed command line.
#pragma once

#include <string>

#include "app/options.h"
#include "app/run_tools.h"

namespace app {

/// The window's size in screen coordinates when it last changed, to open at next time.
constexpr const char* WINDOW_WIDTH_PPREF = "WINDOW_WIDTH";
constexpr const char* WINDOW_HEIGHT_PPREF = "WINDOW_HEIGHT";

/// Plays the game and returns the process exit code: 0, or 1 when the game cannot start
/// (no display, or another copy uses the same save folder) or its report cannot be written.
/// `tools` (none for the player's page) add the command line's steps, recording and report.
int RunGame(const Options& options, RunTools* tools);

/// Why the files the run would write (--record, --report, --screenshot) cannot be written
/// where they are named: one of the save folder's own files would be lost. "" when they can.
std::string OutputPathProblem(const Options& options);

}  // namespace app
