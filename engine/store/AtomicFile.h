// File operations the store needs to survive crashes: whole-file reads and atomic replacement.
#pragma once

#include <string>

namespace eng::atomicfile {

// Makes the folder and any missing parents (new ones get the given mode).
bool makeFolders(const std::string& folder, unsigned mode, std::string& error);

// Reads the whole file. On failure returns false with errno's value in errorNumber.
bool readWhole(const std::string& path, std::string& out, int& errorNumber);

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
