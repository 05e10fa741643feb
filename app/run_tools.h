// What the command line's tools add to a run of the game: steps to play (a script or a
// recording), a recording to write, a report once the run is over. The run itself
// (app/game_run.cpp and the window's frames) knows them only through this class, so a
// program that gives it none, the player's page (app/player_main_web.cpp), links none of
// their code.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "app/store_opening.h"
#include "engine/engine.h"

namespace app {

class RunTools {
public:
    virtual ~RunTools() = default;

    /// The seed the steps start from, when they bring one.
    virtual std::optional<uint64_t> StepsSeed() const = 0;
    /// A replay opens no save folder: the store its recording holds, in memory, and what
    /// the recorded run told the player.
    virtual OpenedStore OpenReplayStore() const = 0;
    /// Whether the recorded run showed less motion.
    virtual bool ReplayReducedMotion() const = 0;

    /// The run starts from `world` as it is now, with `seed`: a recording writes its head.
    virtual void Begin(engine::Engine& world, uint64_t seed) = 0;
    /// The input of the frame about to run is in.
    virtual void TakeFrame(engine::Engine& world) = 0;
    /// A safe point to write what waits (the window lost focus).
    virtual void Write() = 0;

    /// Runs the whole game with no window.
    virtual void RunHeadless(engine::Engine& world) = 0;
    /// Starts playing the steps in a window, each frame run by `runFrame` (one engine
    /// frame; false once the window closed); false when there are no steps to play.
    virtual bool StartSteps(engine::Engine& world, std::function<bool()> runFrame) = 0;
    /// Plays the steps' next frame; false once they are over.
    virtual bool PlayStepFrame() = 0;

    /// The run is over with exit code `code`: the recording and the report are written.
    /// Returns the exit code, 1 where `code` was 0 and the report could not be written.
    virtual int Finish(engine::Engine& world, int code) = 0;
};

}  // namespace app
