// Playing a recording back (docs/recordings.md): the run takes its seed and its save from
// the recording's head, and never opens the player's save folder.
#pragma once

#include <memory>
#include <string>

#include "app/options.h"
#include "app/script.h"
#include "engine/store.h"

namespace app {

/// True when the run plays steps from a file: --script or --replay.
bool PlaysScript(const Options& options);

/// One line when the options cannot go with --replay (it brings its own seed and save),
/// or when the file read is not of the kind its option plays; empty when all is well.
std::string ReplayProblem(const Options& options, const ScriptParse& script);

/// A store in memory only, holding the recording's keys: the replay changes no save.
std::unique_ptr<engine::Store> ReplayStore(const ScriptStart& start);

}  // namespace app
