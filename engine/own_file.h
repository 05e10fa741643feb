// Files the game makes in its own folder (the log, the event record, the lock, the write
// test). That folder may hold what someone else put there (a save sent with a fault, a
// folder others may write): a file of the game's is opened only where it is a regular file
// of the folder itself, never through a symbolic link and never a pipe that would block.
#pragma once

#include <string>

namespace engine {

struct OwnFile {
    int fd = -1;          ///< -1 when it could not be opened
    std::string problem;  ///< why not, for a log line: "it is a symbolic link", ...
};

/// Opens `path` with `flags` (O_RDWR, O_APPEND, O_EXCL, O_TRUNC...), making it when missing,
/// readable and writable by this user alone. Refuses a symbolic link, and anything but a
/// regular file, without waiting on it.
OwnFile OpenOwnFile(const std::string& path, int flags);

/// Makes `folder` and every missing folder above it, each for this user alone (0700); folders
/// already there keep the permissions they have. False, with `problem` set, when one cannot
/// be made.
bool MakeOwnFolders(const std::string& folder, std::string& problem);

}  // namespace engine
