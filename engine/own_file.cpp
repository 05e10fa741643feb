/*
 * Opens a file without following a link in the last part of its path, then checks the open
 * descriptor, not the path, so the file checked is the file returned. Folders are made from the
 * top down, one mkdir per path prefix.
 */
#include "engine/own_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {
constexpr mode_t USER_ONLY_FILE = 0600;
constexpr mode_t USER_ONLY_FOLDER = 0700;
}  // namespace

OwnFile OpenOwnFile(const std::string& path, int flags) {
    int fd =
        open(path.c_str(), flags | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, USER_ONLY_FILE);
    if (fd < 0) {
        int error = errno;
        return {-1, error == ELOOP ? "it is a symbolic link" : std::strerror(error)};
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return {-1, "it is not a regular file"};
    }
    // Only a pipe or a device would wait; writes to a regular file go on as before.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return {fd, {}};
}

bool MakeOwnFolders(const std::string& folder, std::string& problem) {
    // For "/a/b" this makes "/a", then "/a/b": starting at 1 skips a leading slash, and npos makes
    // substr take the whole path.
    for (size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        std::string part = folder.substr(0, end);
        if (!part.empty() && mkdir(part.c_str(), USER_ONLY_FOLDER) != 0 && errno != EEXIST) {
            problem = part + ": " + std::strerror(errno);
            return false;
        }
        if (end == std::string::npos) return true;
    }
}

}  // namespace engine
