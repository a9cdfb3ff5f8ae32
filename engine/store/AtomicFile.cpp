// Crash-safe file replacement on POSIX: temp file, fsync, rename, fsync of the folder.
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
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        // Some file systems refuse to sync a folder (EINVAL); the rename is still atomic.
        ::fsync(fd);
        ::close(fd);
    }
}

bool exists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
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
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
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

bool replace(const std::string& path, const std::string& contents, unsigned mode,
             std::string& error) {
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) {
        error = describe("cannot create", temp, errno);
        return false;
    }
    // open() applies the umask and keeps the mode of a temp file left by a crash; the file
    // must end up with exactly this mode.
    bool ok = ::fchmod(fd, mode) == 0;
    if (!ok) {
        error = describe("cannot set the mode of", temp, errno);
    }
    if (ok && !writeAll(fd, contents)) {
        error = describe("cannot write", temp, errno);
        ok = false;
    }
    if (ok && ::fsync(fd) != 0) {
        error = describe("cannot sync", temp, errno);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = describe("cannot close", temp, errno);
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        error = describe("cannot rename over", path, errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(folderOf(path));
    return true;
}

std::string moveAside(const std::string& path, const std::string& suffix) {
    std::string target = path + suffix;
    for (int n = 2; exists(target) && n < 1000; ++n) {
        target = path + suffix + "-" + std::to_string(n);
    }
    if (exists(target) || ::rename(path.c_str(), target.c_str()) != 0) {
        return "";
    }
    syncFolder(folderOf(path));
    return target;
}

} // namespace eng::atomicfile
