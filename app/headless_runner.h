// Runs the game with no window: a fixed frame time, as fast as the machine allows, driven
// by a script of player input. A window plays scripts with the same steps, its own frames.
#pragma once

#include <functional>
#include <optional>

#include "app/script.h"
#include "engine/engine.h"

namespace app {

/// One frame of a headless run, in seconds.
constexpr float HEADLESS_FRAME_TIME = 1.0f / 60.0f;
/// Frames a headless run without a script or --frames lasts: one second of play.
constexpr int64_t DEFAULT_HEADLESS_FRAMES = 60;

/// Runs one frame of the engine; false when the run must end (the window was closed).
using FrameRunner = std::function<bool()>;

class HeadlessRunner {
public:
    /// `frameLimit` < 0: no limit. Frames last HEADLESS_FRAME_TIME each.
    HeadlessRunner(engine::Engine& engine, int64_t frameLimit);
    /// Frames are run by `runFrame`, which must run exactly one engine frame.
    HeadlessRunner(engine::Engine& engine, int64_t frameLimit, FrameRunner runFrame)
        : engine(engine), frameLimit(frameLimit), runFrame(std::move(runFrame)) {}

    /// Runs up to `count` frames; false once the frame limit is reached or the run ended.
    bool RunFrames(int64_t count);
    /// Plays the whole script, then the frames left up to the limit when one was given.
    void Run(const std::vector<ScriptStep>& steps);

    /// The same one frame at a time, for a caller that cannot wait in a loop (a browser
    /// hands out the frames): Start takes the script, which must outlive the run, and each
    /// PlayFrame runs exactly one frame, or none once the run is over. False once it is.
    /// Input steps take effect in the one frame they run.
    void Start(const std::vector<ScriptStep>& steps);
    bool PlayFrame();
    /// Plays one step outside a script, all its frames; false once the frame limit is
    /// reached. Not for use while a script started with Start is under way.
    bool RunStep(const ScriptStep& step);

    /// The script's `screen` steps size the engine's screen, as no window has a say in a
    /// headless run. In a window they only tell which screen `press` points are on.
    void SizeScreenByScript() { screenByScript = true; }

private:
    bool LimitReached() const { return frameLimit >= 0 && engine.time.frameCount >= frameLimit; }
    void Tap(const ScriptStep& step);
    void Click(const ScriptStep& step);
    /// A press at a point of the script's screen, at the same place on the engine's.
    void Press(const ScriptStep& step);
    void Screen(const ScriptStep& step);
    void ApplyInput(const ScriptStep& step);
    /// Gives the engine the input of the `also` steps after the script's current one, and
    /// makes the last of them the current step.
    void ApplyAlsoSteps();
    /// Runs the next frame of `step`, its input given in its first frame: the frame's result
    /// (false once the run must end), or nothing when the step has run all its frames.
    std::optional<bool> StepFrame(const ScriptStep& step);
    /// Moves on to the next step; a step that runs no frame (until-idle, already idle) is
    /// passed over too.
    void NextStep();

    engine::Engine& engine;
    int64_t frameLimit;
    FrameRunner runFrame;
    const std::vector<ScriptStep>* steps = nullptr;
    size_t stepIndex = 0;
    int64_t framesInStep = 0;  ///< frames the current wait or until-idle step has run
    bool screenByScript = false;
    glm::vec2 scriptScreen{0.0f};  ///< the last `screen` step's size; 0: none yet
};

}  // namespace app
