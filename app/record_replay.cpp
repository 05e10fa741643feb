/*
 * Checks that the options and the loaded file fit together, and builds the store that a replay
 * starts from. The check works on the parsed script, so the file must be loaded first.
 */
#include "app/record_replay.h"

namespace app {

bool PlaysScript(const Options& options) {
    return !options.scriptPath.empty() || !options.replayPath.empty();
}

std::string ReplayProblem(const Options& options, const ScriptParse& script) {
    if (options.replayPath.empty()) {
        if (script.start.IsEmpty()) return "";
        return options.scriptPath +
               ": this is a recording (it sets the seed and the save); play it with --replay";
    }
    // Only the first clash is named, in this order: with both --script and --seed beside --replay,
    // the message speaks of --script. A null pointer means there is no clash.
    const char* taken = !options.scriptPath.empty() ? "--script"
                        : options.seedGiven         ? "--seed"
                        : !options.dataDir.empty()  ? "--data-dir"
                                                    : nullptr;
    if (taken)
        return std::string("--replay plays the recording's own steps, seed and save; leave out ") +
               taken;
    if (!script.start.seed)
        return options.replayPath +
               ": not a recording (it has no seed line); play a script with --script";
    return "";
}

std::unique_ptr<engine::Store> ReplayStore(const ScriptStart& start) {
    auto store = std::make_unique<engine::Store>(nullptr);
    for (const auto& [key, value] : start.prefs) store->SetInt(key, value);
    store->Save();
    return store;
}

}  // namespace app
