// That the run was asked to end (SIGTERM, SIGINT): set from a signal handler, read by
// whatever may wait long, so that nothing keeps the game from ending, a save's slow reading
// included.
#pragma once

namespace engine {

/// Safe to call from a signal handler.
void RequestStop();
bool StopRequested();

}  // namespace engine
