#include "app/command_line_tools.h"

#include "app/record_replay.h"
#include "app/report.h"
#include "engine/assert.h"
#include "engine/printable.h"
#include "engine/stop_request.h"

namespace app {

namespace {

// The recording of a run that fails a check is written before the game stops, so the
// steps that led there reach the file.
Recording* recordingToSave = nullptr;

void SaveRecordingOnFailedCheck(const char*, const char*, int) {
    if (recordingToSave) recordingToSave->Finish(engine::Engine::Current().time.frameCount);
}

}  // namespace

CommandLineTools::CommandLineTools(const Options& options, const ScriptParse& script)
    : options(options), script(script) {}

CommandLineTools::~CommandLineTools() = default;

OpenedStore CommandLineTools::OpenReplayStore() const {
    return {ReplayStore(script.start), script.start.notices};
}

// The recording's head: the state the first frame starts from.
void CommandLineTools::Begin(engine::Engine& world, uint64_t seed) {
    if (options.recordPath.empty()) return;
    recording = std::make_unique<Recording>(options.recordPath, seed, world);
    recordingToSave = recording.get();
    engine::SetAssertHandler(SaveRecordingOnFailedCheck);
}

void CommandLineTools::TakeFrame(engine::Engine& world) {
    if (recording) recording->TakeFrame(world);
}

void CommandLineTools::Write() {
    if (recording) recording->Write();
}

// SIGTERM and SIGINT end the run between frames, so what follows the run still happens.
void CommandLineTools::RunHeadless(engine::Engine& world) {
    int64_t limit = options.frames;
    if (limit < 0 && !PlaysScript(options)) limit = DEFAULT_HEADLESS_FRAMES;
    HeadlessRunner runner(world, limit, [this, &world] {
        if (engine::StopRequested()) return false;
        TakeFrame(world);
        world.RunFrame(HEADLESS_FRAME_TIME);
        return true;
    });
    runner.SizeScreenByScript();
    runner.Run(script.steps);
}

bool CommandLineTools::StartSteps(engine::Engine& world, std::function<bool()> runFrame) {
    if (!PlaysScript(options)) return false;
    steps = std::make_unique<HeadlessRunner>(world, options.frames, std::move(runFrame));
    steps->Start(script.steps);
    return true;
}

int CommandLineTools::Finish(engine::Engine& world, int code) {
    if (recording) {
        recording->Finish(world.time.frameCount);
        engine::SetAssertHandler(nullptr);
        recordingToSave = nullptr;
    }
    if (options.reportPath.empty()) return code;
    std::string error;
    if (WriteReport(options.reportPath, BuildReport(world), error)) return code;
    engine::PrintErrorLine(error);
    return code == 0 ? 1 : code;
}

}  // namespace app
