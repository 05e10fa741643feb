#include "app/stop_signals.h"

#include <csignal>

#include "engine/stop_request.h"

namespace app {

namespace {
void RequestStop(int) { engine::RequestStop(); }
}  // namespace

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    // The save's writes go on where the signal found them.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool StopRequested() { return engine::StopRequested(); }

}  // namespace app
