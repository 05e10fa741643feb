// Where the player's save lives on this machine.
#pragma once

#include <string>

namespace engine {

/// The folder from --data-dir if given, else $NUMHOP_DATA_DIR if set and not empty,
/// else the platform's folder for user data (~/.local/share/NumHop/numhop on Linux).
/// Creates it when missing. Returns it without a trailing separator, or an empty
/// string when the platform knows no such folder. Never logs: OpenSqliteStore
/// reports a folder it cannot use.
std::string FindSaveFolder(const std::string& dataDirOption);

}  // namespace engine
