/*
 * Advances the game's clocks: a frame's length is clamped before it is scaled, while time that
 * passes without a frame counts in full and leaves the deltas and frame count alone.
 */
#include "engine/time.h"

#include <algorithm>
#include <chrono>

#include "engine/engine.h"

namespace engine {

void Time::BeginFrame(float realSeconds) {
    // A stall of 0.5 s counts as 0.1 s, and a negative length as 0.
    unscaledDeltaTime = std::clamp(realSeconds, 0.0f, MAX_DELTA_TIME);
    deltaTime = unscaledDeltaTime * timeScale;
    unscaledTime += unscaledDeltaTime;
    time += deltaTime;
    ++frameCount;
}

void Time::PassWithoutFrame(float realSeconds) {
    float passed = std::max(realSeconds, 0.0f);
    unscaledTime += passed;
    time += passed * timeScale;
}

Time& GameTime() { return Engine::Current().time; }

double ClockSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace engine
