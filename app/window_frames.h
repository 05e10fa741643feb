// Who hands out a window's frames: the game's own loop on the desktop, the browser's
// animation frames in the browser.
#pragma once

#include <functional>

#include "app/options.h"
#include "app/script.h"
#include "app/windowed_loop.h"
#include "engine/engine.h"

namespace app {

/// Plays the window's frames: the script's or the recording's steps when one was given
/// (each frame of the headless run's length), else until the window closes or --frames are
/// done (each frame as long as really passed, or of the headless length while recording). Then
/// `finish` runs, and its exit code is returned. In the browser the frames come after this
/// returns control to the page: everything passed in must live on (the caller's stack
/// does), `finish` runs after the last frame, and the call never returns.
int PlayWindowFrames(engine::Engine& world, WindowedLoop& loop, const Options& options,
                     const ScriptParse& script, const std::function<int()>& finish);

}  // namespace app
