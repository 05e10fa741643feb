// The frames of a window: each runs the game for the time that passed and draws it, paced
// by a FramePacer: at the target frame rate while anything moves, slowly while nothing
// changes, and at once when input comes.
#pragma once

#include "app/frame_pacer.h"
#include "app/run_tools.h"
#include "engine/backends/gl_renderer.h"
#include "engine/backends/sdl_window.h"
#include "engine/engine.h"

namespace app {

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
    /// True when the next frame is due, within `slack` seconds, or input cut a slow wait
    /// short.
    bool IsDue(double slack);
    /// Runs and draws one frame, as RunFrame does once it is due.
    void Step(float fixedSeconds);
    /// True while a still screen with nothing under way lets the frames come slowly.
    bool IsResting() const { return pacer.IsResting(); }
    /// Each frame's input goes to `tools` too (a recording), and a loss of focus writes what
    /// they hold.
    void SetTools(RunTools* given) { tools = given; }

private:
    bool WaitUntilDue();
    bool WaitWhileMinimized();

    engine::Engine& world;
    engine::SdlWindow& window;
    engine::GlRenderer& renderer;
    double last;  ///< when the last frame started
    FramePacer pacer;
    RunTools* tools = nullptr;
};

}  // namespace app
