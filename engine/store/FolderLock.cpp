// The data folder's lock: flock on the folder's own descriptor.
#include "engine/store/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace eng {

FolderLock::~FolderLock() {
    unlock();
}

FolderLock::Result FolderLock::lock(const std::string& folder, std::string& error) {
    unlock();
    // O_NONBLOCK: whatever is at the path is never waited on; O_DIRECTORY: only a folder.
    const int opened = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    if (opened < 0) {
        error = "cannot open the folder " + folder + ": " + std::strerror(errno);
        return Result::Failed;
    }
    while (::flock(opened, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) {
            continue;
        }
        const int reason = errno;
        ::close(opened);
        if (reason == EWOULDBLOCK) {
            error = folder + " is locked by another process";
            return Result::InUse;
        }
        error = "cannot lock the folder " + folder + ": " + std::strerror(reason);
        return Result::Failed;
    }
    fd = opened;
    return Result::Locked;
}

void FolderLock::unlock() {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

} // namespace eng
