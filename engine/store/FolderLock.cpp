// The data folder's lock: flock on a file beside the store.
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
    const std::string path =
        folder + (!folder.empty() && folder.back() == '/' ? "" : "/") + kFileName;
    // O_NOFOLLOW and O_NONBLOCK: whatever someone put there is never followed or waited on.
    const int opened =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (opened < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return Result::Failed;
    }
    while (::flock(opened, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) {
            continue;
        }
        const int reason = errno;
        ::close(opened);
        if (reason == EWOULDBLOCK) {
            error = path + " is locked by another process";
            return Result::InUse;
        }
        error = "cannot lock " + path + ": " + std::strerror(reason);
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
