// An advisory lock on a data folder, so that two copies of a program never share one store.
#pragma once

#include <string>

namespace eng {

// Locks the data folder itself (flock on the folder's descriptor). The lock is the kernel's: it
// goes with the process however the process ends, so a crash never leaves the folder locked.
// Nothing in the folder can switch it off, as a lock file could be (removed, replaced by a
// folder or a link, made unreadable), and it moves with the folder when the folder is renamed.
class FolderLock {
public:
    enum class Result {
        Locked,
        InUse,  // another process holds the lock
        Failed, // the folder could not be opened or locked (error says why)
    };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock without waiting for it.
    Result lock(const std::string& folder, std::string& error);
    void unlock();

private:
    int fd = -1;
};

} // namespace eng
