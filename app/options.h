// The command line of numhop. Parsing only fills data; main decides what to print and how to exit,
// so every outcome can be tested without a process.
#pragma once

#include <cstdint>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    int64_t frames = -1;  // -1: run until the script ends (headless) or the window closes
    uint64_t seed = 0;
    bool seedGiven = false;  // no --seed: the caller picks one from the clock
    // The {} let designated initializers leave these out without -Wmissing-field-initializers.
    std::string dataDir{}, scriptPath{}, reportPath{};
    double sdkDelay = 0.5;
    bool sdkNever = false;
    std::string screenshotPath{};
    bool verbose = false;  // notes on the terminal too, not only warnings and errors
    // Less motion on screen; the desktop's own preference turns it on too (see game_run).
    bool reducedMotion = false;

    bool operator==(const Options&) const = default;
};

struct ParsedCommandLine {
    enum class Action { Run, Help, Version, Error } action = Action::Run;
    Options options;
    // Help: the help text. Version: one line. Error: one line, without a trailing newline.
    std::string message;
};

/// Reads the arguments in order; the first --help, --version or error ends the reading.
/// A later value for the same option replaces an earlier one.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

/// Usage, one line per option, and what the game is in one line.
std::string HelpText();

}  // namespace app
