#include "engine/backends/save_lock.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace engine {

#ifdef _WIN32
// Windows keeps no such lock here yet: a second copy there plays on the same save.
SaveFolderLock::SaveFolderLock(const std::string&) {}
SaveFolderLock::~SaveFolderLock() {}
#else
SaveFolderLock::SaveFolderLock(const std::string& folder) {
    if (folder.empty()) return;
    std::string path = folder + "/numhop.lock";
    file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0) return;
    // flock rather than fcntl: its lock belongs to this opening of the file, so any other
    // opening is refused, even in this process, and the system drops it at exit.
    if (flock(file, LOCK_EX | LOCK_NB) == 0) return;
    heldByOther = errno == EWOULDBLOCK;
    close(file);
    file = -1;
}

SaveFolderLock::~SaveFolderLock() {
    if (file >= 0) close(file);
}
#endif

}  // namespace engine
