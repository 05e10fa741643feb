// SIGTERM and SIGINT end a headless run as they end a window (SDL turns them into a quit):
// the frame under way finishes, then the final save and the report are written.
#pragma once

namespace app {

/// From now on SIGTERM and SIGINT only raise the flag that StopRequested reads.
void CatchStopSignals();
/// True once SIGTERM or SIGINT arrived after CatchStopSignals.
bool StopRequested();

}  // namespace app
