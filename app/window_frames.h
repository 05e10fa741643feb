// Who hands out a window's frames: the game's own loop on the desktop, the browser's
// animation frames in the browser.
#pragma once

#include <functional>

#include "app/options.h"
#include "app/run_tools.h"
#include "app/windowed_loop.h"
#include "engine/engine.h"

namespace app {

/// Plays the window's frames: the steps of `tools` when they have some (each frame of the
/// headless run's length), else until the window closes or --frames are done (each frame as
/// long as really passed, or of the headless length while recording). Then `finish` runs,
/// and its exit code is returned. In the browser the frames come after this returns control
/// to the page: everything passed in must live on (the caller's stack does), `finish` runs
/// after the last frame, and the call never returns.
int PlayWindowFrames(engine::Engine& world, WindowedLoop& loop, const Options& options,
                     RunTools* tools, const std::function<int()>& finish);

#ifdef __EMSCRIPTEN__
/// The world whose frames the page plays; null before they begin.
engine::Engine* PageWorld();
#endif

}  // namespace app
