#include "engine/stop_request.h"

#include <csignal>

namespace engine {

namespace {
// A signal handler may only set a flag of this type.
volatile std::sig_atomic_t stopRequested = 0;
}  // namespace

void RequestStop() { stopRequested = 1; }
bool StopRequested() { return stopRequested != 0; }

}  // namespace engine
