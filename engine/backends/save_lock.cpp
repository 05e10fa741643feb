#include "engine/backends/save_lock.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "engine/backends/save_folder.h"
#include "engine/own_file.h"
#endif

namespace engine {

#ifdef _WIN32
// Windows keeps no such lock here yet: a second copy there plays on the same save.
SaveFolderLock::SaveFolderLock(const std::string&) {}
SaveFolderLock::~SaveFolderLock() {}
#else
SaveFolderLock::SaveFolderLock(const std::string& folder) {
    if (folder.empty()) return;
    std::string path = folder + "/" + LOCK_FILE_NAME;
    file = OpenOwnFile(path, O_RDWR).fd;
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
