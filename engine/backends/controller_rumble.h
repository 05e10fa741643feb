// Haptic impulses on the desktop: the rumble motors of a game controller.
#pragma once

#include <memory>

#include "engine/platform.h"

namespace engine {

/// Rumbles the first game controller connected, at start or plugged in later; without one,
/// or when SDL's controller support cannot start (one log line), it does nothing.
std::unique_ptr<Rumble> CreateControllerRumble();

}  // namespace engine
