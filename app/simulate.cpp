#include "app/simulate.h"

namespace app {

int RunSimulation(const SimulateOptions&) { return 0; }

}  // namespace app
