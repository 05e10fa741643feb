// The tools of numhop's command line in a run (app/run_tools.h): --script and --replay play
// their steps, --record writes the run's input, --report writes the report at the end.
#pragma once

#include <memory>

#include "app/headless_runner.h"
#include "app/options.h"
#include "app/recording.h"
#include "app/run_tools.h"
#include "app/script.h"

namespace app {

class CommandLineTools : public RunTools {
public:
    /// `options` and `script` must outlive the run.
    CommandLineTools(const Options& options, const ScriptParse& script);
    ~CommandLineTools() override;

    std::optional<uint64_t> StepsSeed() const override { return script.start.seed; }
    OpenedStore OpenReplayStore() const override;
    bool ReplayReducedMotion() const override { return script.start.reducedMotion; }

    void Begin(engine::Engine& world, uint64_t seed) override;
    void TakeFrame(engine::Engine& world) override;
    void Write() override;

    void RunHeadless(engine::Engine& world) override;
    bool StartSteps(engine::Engine& world, std::function<bool()> runFrame) override;
    bool PlayStepFrame() override { return steps->PlayFrame(); }

    int Finish(engine::Engine& world, int code) override;

private:
    const Options& options;
    const ScriptParse& script;
    std::unique_ptr<Recording> recording;
    std::unique_ptr<HeadlessRunner> steps;  ///< the steps played in a window
};

}  // namespace app
