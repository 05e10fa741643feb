// SIGTERM and SIGINT end a run, headless or in the window: the frame under way finishes, then
// the final save and the report are written. They are caught before the save opens, so even
// its reading gives way to them (SDL then leaves the signals to the game).
#pragma once

namespace app {

/// From now on SIGTERM and SIGINT only raise the flag that StopRequested reads.
void CatchStopSignals();
/// True once SIGTERM or SIGINT arrived after CatchStopSignals.
bool StopRequested();

}  // namespace app
