// Keeps a second copy of the game off a save folder that one copy already uses: both would
// load the same progress and the last to save would undo what the other earned.
#pragma once

#include <string>

namespace engine {

/// Takes the lock file "numhop.lock" in a save folder for as long as it lives. The system
/// lets go of it when the process ends, however it ends, so a crash never leaves the folder
/// locked. The file itself stays.
class SaveFolderLock {
public:
    /// Tries once, without waiting. An empty folder, or one where the lock file cannot be
    /// made, is not locked and not reported: the store then says what is wrong with it.
    explicit SaveFolderLock(const std::string& folder);
    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

    /// True when another running copy of the game holds the folder.
    bool HeldByOther() const { return heldByOther; }

private:
    int file = -1;
    bool heldByOther = false;
};

}  // namespace engine
