/*
 * Turns script steps into engine input and frames, one frame per call. Start stores the script,
 * and PlayFrame asks StepFrame about the current step: an empty answer means the step is done, so
 * NextStep moves on, while a bool means a frame was attempted and says whether the run goes on.
 * Run merely repeats PlayFrame until it returns false. The position in the script lives in
 * stepIndex and framesInStep, which RunStep shares for steps given from outside.
 */
#include "app/headless_runner.h"

#include <optional>
#include <string>

#include "app/key_names.h"
#include "engine/log.h"
#include "engine/ui/ui_input.h"
#include "game/board/level_manager.h"
#include "game/board/waypoint.h"

namespace app {

namespace {

std::string LinePrefix(const ScriptStep& step) {
    return "script: line " + std::to_string(step.line) + ": ";
}

}  // namespace

HeadlessRunner::HeadlessRunner(engine::Engine& engine, int64_t frameLimit)
    : HeadlessRunner(engine, frameLimit, [&engine] {
          engine.RunFrame(HEADLESS_FRAME_TIME);
          return true;
      }) {}

bool HeadlessRunner::RunFrames(int64_t count) {
    for (int64_t i = 0; i < count; ++i) {
        // The limit is tested before the frame, so a run already at it adds none, and again after
        // the loop: with a limit of 60, the frame that brings the count to 60 runs and still
        // returns false.
        if (LimitReached() || !runFrame()) return false;
    }
    return !LimitReached();
}

void HeadlessRunner::Tap(const ScriptStep& step) {
    const numhop::LevelManager* level = numhop::LevelManager::LiveInstance();
    numhop::Waypoint* cell = level ? level->FindWaypoint(step.x, step.y) : nullptr;
    engine::Camera* camera = engine.MainCamera();
    // Without a level, a cell or a camera the tap only leaves a log line; the step's frame runs
    // all the same.
    if (cell && camera) {
        glm::vec3 screen =
            camera->WorldToScreenPoint(cell->Owner()->transform.GetPosition(), engine.screenSize);
        engine.input.TouchAt({screen.x, screen.y});
        return;
    }
    engine::Log(LinePrefix(step) + "there is no board cell (" + std::to_string(step.x) + ", " +
                std::to_string(step.y) + ") to tap in the loaded scenes");
}

void HeadlessRunner::Click(const ScriptStep& step) {
    // The press goes through the interface's hit test: whatever lies on top gets it.
    if (const engine::Button* button = engine::FindShownButton(engine.scenes, step.name)) {
        engine.input.TouchAt(engine::GetClickPoint(*button, engine.screenSize));
        return;
    }
    engine::Log(LinePrefix(step) + "there is no button named " + step.name + " to click");
}

void HeadlessRunner::Press(const ScriptStep& step) {
    glm::vec2 point = step.point;
    // Scales from the script's screen to the engine's: (100, 200) on 400x800 becomes (200, 400) on
    // 800x1600. Before any screen step the size is 0, and the test avoids dividing by it.
    if (scriptScreen.x > 0.0f && scriptScreen != engine.screenSize)
        point *= engine.screenSize / scriptScreen;
    engine.input.PressPointer(point);
}

void HeadlessRunner::Screen(const ScriptStep& step) {
    scriptScreen = {static_cast<float>(step.x), static_cast<float>(step.y)};
    if (screenByScript) engine.screenSize = scriptScreen;
}

void HeadlessRunner::ApplyInput(const ScriptStep& step) {
    switch (step.kind) {
        case ScriptStep::Kind::Tap:
            Tap(step);
            break;
        case ScriptStep::Kind::Click:
            Click(step);
            break;
        case ScriptStep::Kind::Press:
            Press(step);
            break;
        case ScriptStep::Kind::Key:
            // The parser took only names of the table, so every key step has its key.
            if (std::optional<engine::KeyCode> key = KeyFromName(step.name))
                engine.input.PressKey(*key);
            break;
        default:
            break;
    }
}

void HeadlessRunner::ApplyAlsoSteps() {
    // Advancing stepIndex here keeps these steps from being played again in frames of their own.
    while (stepIndex + 1 < steps->size() && (*steps)[stepIndex + 1].sameFrame)
        ApplyInput((*steps)[++stepIndex]);
}

void HeadlessRunner::Start(const std::vector<ScriptStep>& script) {
    steps = &script;
    stepIndex = 0;
    framesInStep = 0;
}

void HeadlessRunner::NextStep() {
    ++stepIndex;
    framesInStep = 0;
}

std::optional<bool> HeadlessRunner::StepFrame(const ScriptStep& step) {
    switch (step.kind) {
        case ScriptStep::Kind::Wait:
            // A wait of 3 runs frames at counts 0, 1 and 2 and ends at 3; a wait of 0 runs none.
            if (framesInStep >= step.count) return std::nullopt;
            break;
        case ScriptStep::Kind::UntilIdle:
            // Here the count is a cap, so a game that never turns idle cannot hold the script
            // forever.
            if (framesInStep >= step.count || engine.IsIdle()) return std::nullopt;
            break;
        case ScriptStep::Kind::Screen:
            Screen(step);
            // No frame is used: PlayFrame goes straight on to the following step in the same call.
            return std::nullopt;
        case ScriptStep::Kind::Tap:
        case ScriptStep::Kind::Click:
        case ScriptStep::Kind::Key:
        case ScriptStep::Kind::Press:
            if (framesInStep > 0) return std::nullopt;
            ApplyInput(step);
            // The script's `also` steps after it go into the same frame.
            if (steps && stepIndex < steps->size() && &(*steps)[stepIndex] == &step)
                ApplyAlsoSteps();
            break;
    }
    ++framesInStep;
    return RunFrames(1);
}

bool HeadlessRunner::PlayFrame() {
    while (steps && stepIndex < steps->size()) {
        if (std::optional<bool> ran = StepFrame((*steps)[stepIndex])) return *ran;
        NextStep();
    }
    // The script is over: the frames left up to the limit, when one was given.
    return frameLimit >= 0 && RunFrames(1);
}

bool HeadlessRunner::RunStep(const ScriptStep& step) {
    // The counter may still hold an earlier step's frames, which would make an input step look
    // finished before it was applied.
    framesInStep = 0;
    while (std::optional<bool> ran = StepFrame(step))
        if (!*ran) return false;
    return true;
}

void HeadlessRunner::Run(const std::vector<ScriptStep>& script) {
    Start(script);
    while (PlayFrame()) {
    }
}

}  // namespace app
