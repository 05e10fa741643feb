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
    std::string recordPath{};  // the run's input is written to this file as it is played
    std::string replayPath{};  // the input of a recorded run is played from this file

    bool operator==(const Options&) const = default;
};

/// The policies of `numhop simulate`: how a simulated player picks its next tap.
enum class Policy { Random, Greedy, Careful };

/// `numhop simulate`: simulated players each play a career of levels (docs/simulate.md).
struct SimulateOptions {
    int players = 100;
    int levels = 200;
    Policy policy = Policy::Greedy;
    int jobs = 1;  // processes that share the players
    uint64_t seed = 1;
    std::string outDir = "simulate";
    bool noUpgrades = false;
    bool quiet = false;        // no progress bar
    std::string recordPath{};  // the script of player 0's career, to replay it with --script

    bool operator==(const SimulateOptions&) const = default;
};

struct ParsedCommandLine {
    enum class Action { Run, Simulate, Help, Version, Error } action = Action::Run;
    Options options;
    SimulateOptions simulate;
    // Help: the help text. Version: one line. Error: one line, without a trailing newline.
    std::string message;
};

/// A --help or --version anywhere ends the reading with that (unless a word before it could
/// not be read at all, such as "--headless=yes"); otherwise one mistake is reported, the
/// first in the order of the help. A later value for the same option replaces an earlier one.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

/// Usage, one line per option and subcommand, and what the game is in one line.
std::string HelpText();
/// The same for `numhop simulate`.
std::string SimulateHelpText();

/// "random", "greedy", "careful".
const char* PolicyName(Policy policy);

}  // namespace app
