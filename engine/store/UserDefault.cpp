// The user-defaults store: in-memory values, loaded once, committed atomically when dirty.
#include "engine/store/UserDefault.h"

#include "engine/log/Log.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/StoreFile.h"

#include <json/value.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>
#include <unistd.h>

namespace eng {
namespace {

constexpr const char* kTag = "UserDefault";
constexpr unsigned kFileMode = 0600;
constexpr unsigned kFolderMode = 0700;

// Guards the instance pointer and the data folder. The instance is never freed at exit on
// purpose: the Director commits at exit, and a static destructor running after other statics
// are gone could only do harm.
std::mutex instanceMutex;
UserDefault* instance = nullptr;
std::string dataFolder;
std::function<void()> commitObserver;

std::string timestampSuffix() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return std::string(".corrupt-") + text;
}

} // namespace

struct UserDefault::State {
    std::string folder;
    std::string filePath;
    Json::Value values{Json::objectValue};
    bool dirty = false;
    bool lastCommitFailed = false;
    std::mutex mutex;

    void load();
    void setAside(const std::string& reason);
    void commit();
    const Json::Value* find(const std::string& key) const {
        return values.find(key.data(), key.data() + key.size());
    }
    void set(const std::string& key, Json::Value value);
};

void UserDefault::State::load() {
    if (folder.empty()) {
        log(LogLevel::Warn, kTag, "no data folder set; values are kept in memory only");
        return;
    }
    filePath = folder + (folder.back() == '/' ? "" : "/") + kFileName;
    // A temp file is only ever left by a crash in the middle of a commit; the file it was
    // meant to replace is still whole.
    ::unlink((filePath + ".tmp").c_str());

    std::string text;
    int errorNumber = 0;
    if (!atomicfile::readWhole(filePath, text, errorNumber)) {
        // ENOTDIR: the folder is not there yet (or something else is in its way, which the
        // first commit reports); either way there is no file to keep.
        if (errorNumber != ENOENT && errorNumber != ENOTDIR) {
            setAside(std::strerror(errorNumber));
        }
        return;
    }
    std::string error;
    if (!storefile::parse(text, values, error)) {
        setAside(error);
    }
}

// The next commit would overwrite whatever is there, so an unreadable file is moved out of the
// way first: the player's data stays on disk for someone to recover.
void UserDefault::State::setAside(const std::string& reason) {
    values = Json::Value(Json::objectValue);
    const std::string keptAs = atomicfile::moveAside(filePath, timestampSuffix());
    if (keptAs.empty()) {
        logf(LogLevel::Error, kTag, "cannot read %s (%s) nor move it aside; starting empty",
             filePath.c_str(), reason.c_str());
    } else {
        logf(LogLevel::Error, kTag, "cannot read %s (%s); kept it as %s and started empty",
             filePath.c_str(), reason.c_str(), keptAs.c_str());
    }
}

void UserDefault::State::commit() {
    if (!dirty) {
        return;
    }
    if (filePath.empty()) {
        dirty = false;
        return;
    }
    std::string error;
    const bool ok = atomicfile::makeFolders(folder, kFolderMode, error) &&
                    atomicfile::replace(filePath, storefile::write(values), kFileMode, error);
    if (ok) {
        dirty = false;
        lastCommitFailed = false;
        if (commitObserver) {
            commitObserver();
        }
        return;
    }
    // Stays dirty so the next frame tries again; a full disk would otherwise log every frame.
    if (!lastCommitFailed) {
        logf(LogLevel::Error, kTag, "cannot save the store: %s", error.c_str());
    }
    lastCommitFailed = true;
}

void UserDefault::State::set(const std::string& key, Json::Value value) {
    const Json::Value* old = find(key);
    // Json::Value's == compares the types too, so a bool true does not equal an int 1.
    if (old != nullptr && *old == value) {
        return;
    }
    values[key] = std::move(value);
    dirty = true;
}

UserDefault::UserDefault(const std::string& folder) : state(std::make_unique<State>()) {
    state->folder = folder;
    state->load();
}

UserDefault::~UserDefault() = default;

UserDefault* UserDefault::getInstance() {
    std::lock_guard lock(instanceMutex);
    if (instance == nullptr) {
        instance = new UserDefault(dataFolder);
    }
    return instance;
}

void UserDefault::setDataFolder(const std::string& folder) {
    std::lock_guard lock(instanceMutex);
    if (instance != nullptr && folder != dataFolder) {
        {
            std::lock_guard stateLock(instance->state->mutex);
            instance->state->commit();
        }
        delete instance;
        instance = nullptr;
    }
    dataFolder = folder;
}

void UserDefault::setCommitObserver(std::function<void()> observer) {
    std::lock_guard lock(instanceMutex);
    commitObserver = std::move(observer);
}

std::string UserDefault::getDataFolder() {
    std::lock_guard lock(instanceMutex);
    return dataFolder;
}

void UserDefault::commitPending() {
    std::lock_guard lock(instanceMutex);
    if (instance != nullptr) {
        std::lock_guard stateLock(instance->state->mutex);
        instance->state->commit();
    }
}

void UserDefault::destroyInstance() {
    std::lock_guard lock(instanceMutex);
    if (instance != nullptr) {
        {
            std::lock_guard stateLock(instance->state->mutex);
            instance->state->commit();
        }
        delete instance;
        instance = nullptr;
    }
}

std::string UserDefault::getFilePath() const {
    std::lock_guard lock(state->mutex);
    return state->filePath;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    std::lock_guard lock(state->mutex);
    const Json::Value* value = state->find(key);
    return value != nullptr && value->isBool() ? value->asBool() : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    std::lock_guard lock(state->mutex);
    const Json::Value* value = state->find(key);
    // isInt() alone would accept a double with no fraction; only JSON integers that fit in
    // 32 bits are ints.
    const bool isInteger =
        value != nullptr && (value->type() == Json::intValue || value->type() == Json::uintValue);
    return isInteger && value->isInt() ? value->asInt() : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    std::lock_guard lock(state->mutex);
    const Json::Value* value = state->find(key);
    return value != nullptr && value->type() == Json::realValue ? value->asDouble() : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    std::lock_guard lock(state->mutex);
    const Json::Value* value = state->find(key);
    return value != nullptr && value->isString() ? value->asString() : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    std::lock_guard lock(state->mutex);
    state->set(key, Json::Value(value));
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    std::lock_guard lock(state->mutex);
    state->set(key, Json::Value(value));
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    std::lock_guard lock(state->mutex);
    state->set(key, Json::Value(value));
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    std::lock_guard lock(state->mutex);
    state->set(key, Json::Value(value));
}

} // namespace eng
