// Resource lookup through the search paths, and whole-file reads.
#include "engine/files/FileUtils.h"

#include "engine/log/Log.h"
#include "engine/store/UserDefault.h"

#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace eng {
namespace {

// Turns resource names into full paths and reads whole files through them. Existence checks and
// reads all go through fullPathForFilename, which tries the folders in order and remembers what it
// finds. Changing the root or the search paths empties that memory under the same mutex, because
// either can change which file a name leads to.
constexpr const char* kTag = "FileUtils";

FileUtils* instance = nullptr;

bool isAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

std::string join(const std::string& folder, const std::string& name) {
    // With no folder to add, the name stays relative to the process's working directory.
    if (folder.empty() || folder == ".") {
        return name;
    }
    if (name.empty()) {
        return folder;
    }
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool isRegularFile(const std::string& path) {
    struct stat info;
    // stat follows symbolic links, so a link to a regular file passes, while a folder does not.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Names come from the game's tables, but some are built from numbers and texts; refusing ".."
// keeps every relative name inside the search folders whatever it was built from.
bool staysInside(const std::string& name) {
    std::size_t start = 0;
    // Compares whole parts between slashes: "a/../b" is refused at its second part, while "a..b"
    // passes. When no slash is left, end becomes the size and start moves one past it, which ends
    // the loop.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) {
            end = name.size();
        }
        if (name.compare(start, end - start, "..") == 0) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

} // namespace

FileUtils* FileUtils::getInstance() {
    if (instance == nullptr) {
        instance = new FileUtils();
    }
    return instance;
}

void FileUtils::destroyInstance() {
    delete instance;
    instance = nullptr;
}

void FileUtils::setResourceRoot(const std::string& path) {
    std::lock_guard lock(cacheMutex);
    resourceRoot = path;
    foundPaths.clear();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard lock(cacheMutex);
    searchPaths = paths;
    foundPaths.clear();
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) {
        return "";
    }
    if (isAbsolute(name)) {
        // Absolute names bypass the cache, so the disk is asked each time.
        return isRegularFile(name) ? name : "";
    }
    if (!staysInside(name)) {
        return "";
    }
    // Held through the whole search, as the lock also guards the root and the folder list against
    // the setters.
    std::lock_guard lock(cacheMutex);
    // Only hits are stored; a name that was not found is searched for again on the next call.
    if (const auto cached = foundPaths.find(name); cached != foundPaths.end()) {
        return cached->second;
    }
    std::vector<std::string> folders;
    folders.reserve(searchPaths.size() + 1);
    for (const std::string& path : searchPaths) {
        // With root "res" and search path "ui", "a.png" is tried as "res/ui/a.png" and then
        // "res/a.png".
        folders.push_back(isAbsolute(path) ? path : join(resourceRoot, path));
    }
    folders.push_back(resourceRoot);
    for (const std::string& folder : folders) {
        std::string candidate = join(folder, name);
        if (isRegularFile(candidate)) {
            foundPaths.emplace(name, candidate);
            return candidate;
        }
    }
    return "";
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

bool FileUtils::readWhole(const std::string& name, std::string& out) const {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) {
        logf(LogLevel::Error, kTag, "no search folder has %s", name.c_str());
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logf(LogLevel::Error, kTag, "cannot open %s", path.c_str());
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        logf(LogLevel::Error, kTag, "cannot read %s", path.c_str());
        out.clear();
        return false;
    }
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::string text;
    // The result can be ignored because text stays empty when the lookup or the opening fails;
    // callers cannot tell that from an empty file.
    readWhole(name, text);
    return text;
}

std::vector<std::uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::string text;
    readWhole(name, text);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::string FileUtils::getWritablePath() const {
    const std::string folder = UserDefault::getDataFolder();
    // An empty folder is returned as it is, since adding a slash would turn it into the filesystem
    // root.
    if (folder.empty() || folder.back() == '/') {
        return folder;
    }
    return folder + "/";
}

} // namespace eng
