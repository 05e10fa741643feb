// numhop: the game. See `numhop --help`.
#include <cstdio>

#include "app/command_line_tools.h"
#include "app/game_run.h"
#include "app/options.h"
#include "app/record_replay.h"
#include "app/script.h"
#include "app/simulate.h"
#include "engine/printable.h"

// Ends with 0 after help or version and 2 when the command line, the script or the checks before
// the run fail; otherwise the simulator's or the game's own code is passed on.
int main(int argc, char** argv) {
    app::ParsedCommandLine command = app::ParseCommandLine(argc, argv);
    switch (command.action) {
        case app::ParsedCommandLine::Action::Help:
        case app::ParsedCommandLine::Action::Version:
            std::printf("%s\n", command.message.c_str());
            return 0;
        case app::ParsedCommandLine::Action::Error:
            engine::PrintErrorLine(command.message);
            return 2;
        case app::ParsedCommandLine::Action::Simulate:
            return app::RunSimulation(command.simulate);
        case app::ParsedCommandLine::Action::Run:
            break;
    }
    const app::Options& options = command.options;
    app::ScriptParse script;
    // A replay file takes the place of a script file, and both go through the same loader. With
    // neither given, `script` stays as default-built.
    const std::string& steps = options.replayPath.empty() ? options.scriptPath : options.replayPath;
    if (!steps.empty()) {
        script = app::LoadScript(steps);
        if (!script.ok()) {
            engine::PrintErrorLine("numhop: " + script.error);
            return 2;
        }
    }
    // Both checks come before the game starts, and the second runs only if the first found
    // nothing, so a single problem is told.
    std::string problem = app::ReplayProblem(options, script);
    if (problem.empty()) problem = app::OutputPathProblem(options);
    if (!problem.empty()) {
        engine::PrintErrorLine("numhop: " + problem);
        return 2;
    }
    // In the browser RunGame hands the frames to the page and never returns: the tools stay
    // on this stack, which the page keeps.
    app::CommandLineTools tools(options, script);
    return app::RunGame(options, &tools);
}
