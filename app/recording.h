// A recording of play (docs/recordings.md): what the player did, as a script that
// `numhop --replay` plays back from the same starting state. The steps gather in memory
// and reach the file at a few safe points, so a frame costs next to nothing and a crash
// loses little.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace app {

/// Unwritten input steps reach the file once this many seconds have passed since the
/// first of them...
constexpr double RECORD_WRITE_SECONDS = 2.0;
/// ... or once this many of them wait.
constexpr int RECORD_WRITE_STEPS = 64;

class Recording {
public:
    /// Opens `path` and writes the head: how to replay, then of `world` as it is about to
    /// start, `seed`, every key of the store, the notices to the player and whether it
    /// shows less motion. A file that cannot be written costs one log line; the game plays
    /// on, unrecorded.
    Recording(std::string path, uint64_t seed, engine::Engine& world);
    ~Recording();
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    /// The input of the frame about to run, with the screen size it runs at: call it once
    /// the frame's input is in, just before the engine runs the frame.
    void TakeFrame(engine::Engine& world);
    /// Writes the steps that wait: a safe point (the window lost focus). The frames since
    /// the last input are left to the next step or Finish, so when the writes come does
    /// not change the file.
    void Write();
    /// The frames since the last input, then everything to the file: the run is over.
    void Finish(int64_t framesRun);

private:
    void WaitUntil(int64_t frame);
    void Add(const std::string& line);
    void WriteText(const std::string& text);

    std::string path;
    std::FILE* file = nullptr;
    std::string pending;               ///< lines not yet written
    int pendingInputs = 0;             ///< input steps among them
    double firstPendingSeconds = 0.0;  ///< the clock at the first of those
    int64_t framesCovered = 0;         ///< frames the lines so far account for
    glm::vec2 screen{0.0f};            ///< the size the last `screen` line gave
};

}  // namespace app
