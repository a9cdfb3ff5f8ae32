// File operations the store needs to survive crashes: whole-file reads and atomic replacement.
#pragma once

#include <cstddef>
#include <string>

namespace eng::atomicfile {

// Makes the folder and any missing parents (new ones get the given mode).
bool makeFolders(const std::string& folder, unsigned mode, std::string& error);

enum class ReadStatus {
    Read,    // out holds the whole file
    Missing, // nothing at the path (or a folder on the way is missing)
    Refused, // not a regular file, or larger than the limit: left unread
    Failed,  // there, but it could not be read (permissions, an I/O error)
};

// Reads a whole regular file of at most maxBytes. The open never blocks (a FIFO at the path
// would otherwise wait for a writer forever) and the type is checked before reading, so a
// device such as /dev/zero is never read. reason says why for Refused and Failed. name is
// taken relative to the open folder `folder` (a descriptor; AT_FDCWD for the working folder).
ReadStatus readRegularFile(int folder, const std::string& name, std::size_t maxBytes,
                           std::string& out, std::string& reason);
ReadStatus readRegularFile(const std::string& path, std::size_t maxBytes, std::string& out,
                           std::string& reason);

// A folder held open, so that what is written goes into the folder that was opened even when
// its path is renamed or removed meanwhile: a folder moved away is never silently replaced by
// a new one at the old path.
class Folder {
public:
    explicit Folder(std::string path) : path_(std::move(path)) {}
    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    enum class OpenStatus { Opened, Missing, Failed };
    // Opens the folder if it is not open yet; once open it stays the same folder. `create`
    // makes it (and missing parents, with `mode`) when it is not there.
    OpenStatus open(bool create, unsigned mode, std::string& error);
    bool isOpen() const { return fd_ >= 0; }
    int handle() const { return fd_; }
    const std::string& path() const { return path_; }
    // The path of a file in the folder, for messages.
    std::string pathOf(const std::string& name) const;

private:
    std::string path_;
    int fd_ = -1;
};

// Replaces the file `name` of the open folder by a file holding contents: writes name + ".tmp"
// with the given mode, syncs it, renames it over name and syncs the folder, so a crash at any
// moment leaves either the old or the new complete file. The temporary file is always a new
// regular file: whatever was left at its name (a link, a FIFO, a file) is removed, never
// followed, waited on or written through.
bool replace(const Folder& folder, const std::string& name, const std::string& contents,
             unsigned mode, std::string& error);

// Moves the file `name` of the open folder to a free name of the form name + suffix (+ "-2",
// "-3", ... when taken) and returns the path used, or "" when the move failed.
std::string moveAside(const Folder& folder, const std::string& name, const std::string& suffix);

// Opens a file the program writes output to (a recording, a frame log), creating it with
// `mode` or emptying it. The open never blocks and only a regular file is taken, so a FIFO
// or a device at the path is refused instead of hanging the program or swallowing the
// output. Returns the descriptor, or -1 with the reason in error.
int openOutputFile(const std::string& path, unsigned mode, std::string& error);

// The folder part of a path ("." when it has none).
std::string folderOf(const std::string& path);

} // namespace eng::atomicfile
