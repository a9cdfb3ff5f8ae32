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
// device such as /dev/zero is never read. reason says why for Refused and Failed.
ReadStatus readRegularFile(const std::string& path, std::size_t maxBytes, std::string& out,
                           std::string& reason);

// Replaces path by a file holding contents: writes path + ".tmp" with the given mode, syncs
// it, renames it over path and syncs the folder, so a crash at any moment leaves either the
// old or the new complete file at path.
bool replace(const std::string& path, const std::string& contents, unsigned mode,
             std::string& error);

// Moves path to a free name of the form path + suffix (+ "-2", "-3", ... when taken) and
// returns the name used, or "" when the move failed.
std::string moveAside(const std::string& path, const std::string& suffix);

// The folder part of a path ("." when it has none).
std::string folderOf(const std::string& path);

} // namespace eng::atomicfile
