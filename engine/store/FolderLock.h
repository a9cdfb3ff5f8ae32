// An advisory lock on a data folder, so that two copies of a program never share one store.
#pragma once

#include <string>

namespace eng {

// Locks a file beside the store (UserDefault.json.lock). The lock is the kernel's (flock): it
// goes with the process however the process ends, so a crash never leaves the folder locked.
// The lock file itself stays in place; removing it would let two copies lock different files.
class FolderLock {
public:
    enum class Result {
        Locked,
        InUse,  // another process holds the lock
        Failed, // the lock file could not be made or locked (error says why)
    };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock without waiting for it.
    Result lock(const std::string& folder, std::string& error);
    void unlock();

    static constexpr const char* kFileName = "UserDefault.json.lock";

private:
    int fd = -1;
};

} // namespace eng
