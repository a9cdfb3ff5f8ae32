// Finding and reading resource files through an ordered list of search paths.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class FileUtils {
public:
    static FileUtils* getInstance();
    static void destroyInstance();

    // The folder the resources live in; relative search paths are taken from here.
    void setResourceRoot(const std::string& path);
    const std::string& getResourceRoot() const { return resourceRoot; }

    // Folders searched in order, relative to the resource root unless absolute. The resource
    // root itself is always searched last, so names that include their folder still resolve.
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths; }

    // The full path of the first search folder that has the file, or "" when none has it.
    // A relative name with a ".." part is refused (""), so no name reaches outside the
    // resource folders; an absolute name is used as it is.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;

    // The whole file, or empty (and one logged line) when it cannot be found or read.
    std::string getStringFromFile(const std::string& name) const;
    std::vector<std::uint8_t> getDataFromFile(const std::string& name) const;

    // The data folder (where the store lives), with a trailing '/'.
    std::string getWritablePath() const;

private:
    FileUtils() = default;
    bool readWhole(const std::string& name, std::string& out) const;

    std::string resourceRoot;
    std::vector<std::string> searchPaths;
    // Lookups are cached (the files do not change while the game runs); a loader thread may
    // resolve names while the main thread does.
    mutable std::mutex cacheMutex;
    mutable std::unordered_map<std::string, std::string> foundPaths;
};

} // namespace eng
