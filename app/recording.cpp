/*
 * Writes the player's input as script lines, with time kept as a count of frames. The constructor
 * writes the head at once; TakeFrame then turns presses and keys into steps in `pending`, with a
 * wait line before them for the frames that had no input. Write moves the pending text to the
 * file, and Finish adds the last wait and closes it. A null `file` means nothing more is recorded,
 * and TakeFrame, Write and Finish test for it.
 */
#include "app/recording.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include "app/key_names.h"
#include "app/record_press.h"
#include "app/script.h"
#include "engine/log.h"
#include "engine/time.h"

#ifndef NUMHOP_VERSION
#define NUMHOP_VERSION "unknown"
#endif

namespace app {

namespace {

std::string UtcNow() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // With a four-digit year the text takes 20 characters and a terminator, well inside the
    // buffer.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::string Head(uint64_t seed, engine::Engine& world) {
    std::string head = "# NumHop " NUMHOP_VERSION " recording, started " + UtcNow() + "\n";
    head += "# Play it back: numhop --replay FILE (add --headless --report r.json for a report)\n";
    head += "seed " + std::to_string(seed) + "\n";
    int skipped = 0;
    if (world.reducedMotion) head += "reduced-motion\n";
    for (const auto& [key, value] : world.GetStore().Values()) {
        // A key the script cannot carry (a space or a '#' in its name) the game never reads.
        if (!IsScriptToken(key)) {
            ++skipped;
            continue;
        }
        head += "pref " + key + " int " + std::to_string(value) + "\n";
    }
    if (skipped > 0)
        head += "# " + std::to_string(skipped) + " saved keys with a space or # are left out\n";
    for (const std::string& notice : world.playerNotices)
        head += "notice " + EscapeNotice(notice) + "\n";
    return head;
}

}  // namespace

Recording::Recording(std::string path, uint64_t seed, engine::Engine& world)
    : path(std::move(path)) {
    // Uses the member because the parameter of the same name has already been moved from.
    file = std::fopen(this->path.c_str(), "w");
    if (!file) {
        engine::Log("record: cannot write the recording " + this->path + " (" +
                    std::strerror(errno) + "); the game plays on unrecorded");
        return;
    }
    WriteText(Head(seed, world));
}

Recording::~Recording() {
    if (file) std::fclose(file);
}

// With 10 frames covered, a call with 15 adds a wait of 5 and moves the count to 15; a frame
// already covered adds nothing.
void Recording::WaitUntil(int64_t frame) {
    if (frame > framesCovered)
        Add(StepLine({.kind = ScriptStep::Kind::Wait, .count = frame - framesCovered}));
    framesCovered = std::max(framesCovered, frame);
}

void Recording::Add(const std::string& line) {
    pending += line;
    pending += '\n';
}

void Recording::TakeFrame(engine::Engine& world) {
    if (!file) return;
    const engine::Input& input = world.input;
    if (pendingInputs > 0 && engine::ClockSeconds() - firstPendingSeconds >= RECORD_WRITE_SECONDS)
        Write();
    // `screen` starts at zero, so the first frame with a real size writes a screen line.
    bool resized = world.screenSize != screen;
    if (!resized && !input.HasNews()) return;
    std::vector<std::string> steps;
    for (glm::vec2 tap : input.Taps()) steps.push_back(PressStep(world, tap));
    for (engine::KeyCode key : ScriptKeys())
        if (input.GetKeyDown(key))
            steps.push_back(StepLine({.kind = ScriptStep::Kind::Key, .name = KeyNameOf(key)}));
    if (!resized && steps.empty()) return;  // the pointer only moved: nothing the game keeps

    int64_t frame = world.time.frameCount;
    WaitUntil(frame);
    if (resized) {
        screen = world.screenSize;
        Add(StepLine({.kind = ScriptStep::Kind::Screen,
                      .x = static_cast<int>(screen.x),
                      .y = static_cast<int>(screen.y)}));
    }
    // A resize alone leaves framesCovered at this frame, as only input steps count as using one
    // up.
    if (steps.empty()) return;
    if (pendingInputs == 0) firstPendingSeconds = engine::ClockSeconds();
    // The first step takes the frame, and "also" makes the others share it.
    for (size_t i = 0; i < steps.size(); ++i) Add(i == 0 ? steps[i] : "also " + steps[i]);
    pendingInputs += static_cast<int>(steps.size());
    // Input on frame 7 sets this to 8, so input on frame 8 needs no wait line.
    framesCovered = frame + 1;
    if (pendingInputs >= RECORD_WRITE_STEPS) Write();
}

void Recording::Write() {
    if (!file) return;
    std::string text = std::move(pending);
    // A moved-from string has unspecified contents, so it is emptied before new lines are added.
    pending.clear();
    pendingInputs = 0;
    WriteText(text);
}

void Recording::Finish(int64_t framesRun) {
    // The last wait must be pending before Write runs. Write can close the file when it fails,
    // hence the second test below.
    if (file) WaitUntil(framesRun);
    Write();
    if (!file) return;
    if (std::fclose(file) != 0)
        engine::Log("record: cannot write the recording " + path + " (" + std::strerror(errno) +
                    "); it may end early");
    file = nullptr;
}

// After a failed write the file may end in half a line: later lines would not mend it.
void Recording::WriteText(const std::string& text) {
    if (text.empty()) return;
    // The flush hands each write to the system, so a crash of the game loses only what is still
    // pending.
    if (std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0)
        return;
    engine::Log("record: cannot write the recording " + path + " (" + std::strerror(errno) +
                "); it ends here and the game plays on");
    std::fclose(file);
    file = nullptr;
}

}  // namespace app
