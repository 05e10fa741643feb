// The managers' slots are static: they outlive an engine. A process that runs more than one
// engine (the tests, the benchmarks) empties them before each, as a new process starts.
#pragma once

namespace numhop {

/// Empties every manager slot and the SDK flag.
void ForgetManagers();

}  // namespace numhop
