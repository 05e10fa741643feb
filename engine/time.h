// Game time: what a frame lasted, scaled and not, and the clocks since start.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
    float deltaTime = 0.0f;          ///< seconds of this frame, scaled by timeScale
    float unscaledDeltaTime = 0.0f;  ///< real seconds of this frame
    float fixedDeltaTime = 0.02f;    ///< the physics step, seconds
    float timeScale = 1.0f;          ///< 0 stops game time
    double time = 0.0;               ///< game seconds since start (scaled)
    double unscaledTime = 0.0;       ///< real seconds since start
    int64_t frameCount = 0;          ///< frames begun since start
    int targetFrameRate = 60;        ///< the window's loop paces to it

    /// Frames longer than this count as this long, so a stall does not teleport things.
    static constexpr float MAX_DELTA_TIME = 0.1f;

    void BeginFrame(float realSeconds);
    /// The clocks move on by `realSeconds` (scaled for game time) with no frame for it:
    /// time that passed while nothing changed, counted without a frame that would take it
    /// all in one step.
    void PassWithoutFrame(float realSeconds);
};

/// The running engine's clock.
Time& GameTime();
inline float DeltaTime() { return GameTime().deltaTime; }
inline double TimeSinceStart() { return GameTime().time; }

/// A monotonic clock of the real world, in seconds: for pacing and timing, not game time.
double ClockSeconds();

}  // namespace engine
