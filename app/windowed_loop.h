// The frames of a window: each runs the game for the time that passed and draws it, paced
// to the target frame rate, and rests while nothing changes.
#pragma once

#include "engine/backends/gl_renderer.h"
#include "engine/backends/sdl_window.h"
#include "engine/engine.h"

namespace app {
class Recording;
}

namespace app {

/// The frame period while resting; input wakes the loop at once. Game time stays exact,
/// since no frame is longer than the engine's longest.
constexpr double REST_PERIOD = engine::Time::MAX_DELTA_TIME;

/// The desktop waits for each frame in RunFrame; a browser, which calls back once per
/// display frame instead, asks IsDue and runs Step itself. Both share the pacing below.
class WindowedLoop {
public:
    WindowedLoop(engine::Engine& world, engine::SdlWindow& window, engine::GlRenderer& renderer);

    /// Waits for the next frame, then runs and draws it: `fixedSeconds` long, or as long as
    /// really passed since the last one when 0. False once the window was closed.
    bool RunFrame(float fixedSeconds);

    /// Turns the window's events into input. False once the window was closed.
    bool TakeEvents();
    /// True when the next frame is due, within `slack` seconds, or input woke a resting loop.
    bool IsDue(double slack);
    /// Runs and draws one frame, as RunFrame does once it is due.
    void Step(float fixedSeconds);
    /// True while a still screen with nothing under way lets the frames come slowly.
    bool IsResting() const;
    /// Each frame's input goes to `recording` too, and a loss of focus writes it out.
    void SetRecording(Recording* taker) { recording = taker; }

private:
    bool WaitUntilDue();
    bool WaitWhileMinimized();

    engine::Engine& world;
    engine::SdlWindow& window;
    engine::GlRenderer& renderer;
    double last;
    double due;
    int quietFrames = 0;
    bool holding = false;  ///< waiting for the world's next change, which input brings forward
    Recording* recording = nullptr;
};

}  // namespace app
