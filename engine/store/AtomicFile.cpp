// Crash-safe file replacement on POSIX: temp file, fsync, rename, fsync of the folder, all
// relative to the folder's descriptor.
#include "engine/store/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng::atomicfile {
namespace {

std::string describe(const char* what, const std::string& path, int errorNumber) {
    return std::string(what) + " " + path + ": " + std::strerror(errorNumber);
}

bool writeAll(int fd, const std::string& contents) {
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Without this the rename itself may not survive a power loss, although the data would.
void syncFolder(int folder) {
    // Some file systems refuse to sync a folder (EINVAL), and a folder opened only as a path
    // cannot be synced (EBADF); the rename is still atomic.
    ::fsync(folder);
}

bool exists(int folder, const std::string& name) {
    struct stat info;
    return ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

} // namespace

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    if (slash == 0) {
        return "/";
    }
    return path.substr(0, slash);
}

bool makeFolders(const std::string& folder, unsigned mode, std::string& error) {
    if (folder.empty()) {
        error = "no folder given";
        return false;
    }
    std::size_t at = 0;
    while (at != std::string::npos) {
        at = folder.find('/', at + 1);
        const std::string part = folder.substr(0, at);
        if (part.empty() || part == "/") {
            continue;
        }
        if (::mkdir(part.c_str(), mode) != 0 && errno != EEXIST) {
            error = describe("cannot create", part, errno);
            return false;
        }
    }
    struct stat info;
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = "not a folder: " + folder;
        return false;
    }
    return true;
}

namespace {

const char* describeType(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a regular file";
}

std::string tooLarge(unsigned long long bytes, std::size_t maxBytes) {
    return "it holds " + std::to_string(bytes) + " bytes, more than the " +
           std::to_string(maxBytes) + " a store may have";
}

} // namespace

ReadStatus readRegularFile(const std::string& path, std::size_t maxBytes, std::string& out,
                           std::string& reason) {
    return readRegularFile(AT_FDCWD, path, maxBytes, out, reason);
}

ReadStatus readRegularFile(int folder, const std::string& name, std::size_t maxBytes,
                           std::string& out, std::string& reason) {
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return ReadStatus::Missing;
        }
        reason = std::strerror(errno);
        return ReadStatus::Failed;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        reason = std::strerror(errno);
        ::close(fd);
        return ReadStatus::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = std::string("it is ") + describeType(info.st_mode) + ", not a regular file";
        ::close(fd);
        return ReadStatus::Refused;
    }
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        reason = tooLarge(static_cast<unsigned long long>(info.st_size), maxBytes);
        ::close(fd);
        return ReadStatus::Refused;
    }
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            reason = std::strerror(errno);
            ::close(fd);
            return ReadStatus::Failed;
        }
        if (got == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
        // The size was checked, but the file may grow while it is read.
        if (text.size() > maxBytes) {
            reason = tooLarge(text.size(), maxBytes);
            ::close(fd);
            return ReadStatus::Refused;
        }
    }
    ::close(fd);
    out = std::move(text);
    return ReadStatus::Read;
}

Folder::~Folder() {
    if (fd_ >= 0)
        ::close(fd_);
}

std::string Folder::pathOf(const std::string& name) const {
    return path_ + (!path_.empty() && path_.back() == '/' ? "" : "/") + name;
}

Folder::OpenStatus Folder::open(bool create, unsigned mode, std::string& error) {
    if (fd_ >= 0)
        return OpenStatus::Opened;
    if (create && !makeFolders(path_, mode, error))
        return OpenStatus::Failed;
    fd_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#ifdef O_PATH
    // A folder the user may enter and write but not list still takes the store.
    if (fd_ < 0 && errno == EACCES)
        fd_ = ::open(path_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
#endif
    if (fd_ >= 0)
        return OpenStatus::Opened;
    if (!create && (errno == ENOENT || errno == ENOTDIR))
        return OpenStatus::Missing;
    error = describe("cannot open the folder", path_, errno);
    return OpenStatus::Failed;
}

bool replace(const Folder& folder, const std::string& name, const std::string& contents,
             unsigned mode, std::string& error) {
    const int dir = folder.handle();
    const std::string temp = name + ".tmp";
    const std::string tempPath = folder.pathOf(temp);
    // What is at the temporary name is left by a crash or planted; either way it is removed
    // rather than opened. A folder there cannot be, and the exclusive create below then fails.
    ::unlinkat(dir, temp.c_str(), 0);
    const int fd = ::openat(
        dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) {
        error = describe("cannot create", tempPath, errno);
        return false;
    }
    // open() applies the umask; the file must end up with exactly this mode.
    bool ok = ::fchmod(fd, mode) == 0;
    if (!ok) {
        error = describe("cannot set the mode of", tempPath, errno);
    }
    if (ok && !writeAll(fd, contents)) {
        error = describe("cannot write", tempPath, errno);
        ok = false;
    }
    if (ok && ::fsync(fd) != 0) {
        error = describe("cannot sync", tempPath, errno);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = describe("cannot close", tempPath, errno);
        ok = false;
    }
    if (ok && ::renameat(dir, temp.c_str(), dir, name.c_str()) != 0) {
        error = describe("cannot rename over", folder.pathOf(name), errno);
        ok = false;
    }
    if (!ok) {
        ::unlinkat(dir, temp.c_str(), 0);
        return false;
    }
    syncFolder(dir);
    return true;
}

std::string moveAside(const Folder& folder, const std::string& name, const std::string& suffix) {
    const int dir = folder.handle();
    std::string target = name + suffix;
    for (int n = 2; exists(dir, target) && n < 1000; ++n) {
        target = name + suffix + "-" + std::to_string(n);
    }
    if (exists(dir, target) || ::renameat(dir, name.c_str(), dir, target.c_str()) != 0) {
        return "";
    }
    syncFolder(dir);
    return folder.pathOf(target);
}

int openOutputFile(const std::string& path, unsigned mode, std::string& error) {
    // Not truncated yet: what is there is only emptied once it is known to be a plain file.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    if (fd < 0) {
        // A FIFO without a reader refuses a non-blocking open (ENXIO); its type says more.
        const int reason = errno;
        struct stat info;
        if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
            error = std::string("it is ") + describeType(info.st_mode) + ", not a regular file";
        else
            error = std::strerror(reason);
        return -1;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        error = std::string("it is ") + describeType(info.st_mode) + ", not a regular file";
        ::close(fd);
        return -1;
    }
    if (::ftruncate(fd, 0) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace eng::atomicfile
