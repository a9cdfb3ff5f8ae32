// The user-defaults store: in-memory values, loaded once, committed atomically when dirty.
#include "engine/store/UserDefault.h"

#include "engine/log/Log.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/StoreFile.h"
#include "engine/store/StoreWriter.h"

#include <json/value.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <memory>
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
std::chrono::milliseconds commitWindow = UserDefault::kCommitWindow;
// The observer is read by the writer thread, so it has a lock of its own: the main thread may
// hold the instance's lock while it waits for the writer.
std::mutex observerMutex;
std::function<void()> commitObserver;

void notifyCommitObserver() {
    std::lock_guard lock(observerMutex);
    if (commitObserver)
        commitObserver();
}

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
    std::chrono::milliseconds window{0};
    std::string filePath;
    // The data folder, open; shared with the writer thread, which is its only user once the
    // store is loaded.
    std::shared_ptr<atomicfile::Folder> dir;
    Json::Value values{Json::objectValue};
    bool dirty = false;
    // Off when the file is there but could not be read: writing would replace it.
    bool saving = true;
    std::string problem;
    // Commits of changes so far; each snapshot carries its number.
    std::uint64_t commitNumber = 0;
    std::unique_ptr<StoreWriter> writer;
    std::mutex mutex;

    void load();
    void setAside(const std::string& reason);
    void commit();
    void waitForWriter();
    SaveStatus getSaveStatus() const;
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
    // Held open for the whole run: the store is written into this folder even if its path is
    // renamed or removed meanwhile, and a folder at the old path is never made to replace it
    // (a second copy of the program may be using that one).
    dir = std::make_shared<atomicfile::Folder>(folder);
    std::string text;
    std::string reason;
    atomicfile::ReadStatus status = atomicfile::ReadStatus::Missing;
    switch (dir->open(false, kFolderMode, reason)) {
    case atomicfile::Folder::OpenStatus::Opened:
        // A temp file is only ever left by a crash in the middle of a commit; the file it was
        // meant to replace is still whole.
        ::unlinkat(dir->handle(), (std::string(kFileName) + ".tmp").c_str(), 0);
        status = atomicfile::readRegularFile(dir->handle(), kFileName, kMaxFileBytes, text, reason);
        break;
    case atomicfile::Folder::OpenStatus::Missing:
        break;
    case atomicfile::Folder::OpenStatus::Failed:
        status = atomicfile::ReadStatus::Failed;
        break;
    }
    switch (status) {
    case atomicfile::ReadStatus::Missing:
        break;
    case atomicfile::ReadStatus::Refused:
    case atomicfile::ReadStatus::Failed:
        // What cannot be read may still be the player's data (a permission that can be put
        // right, a disk that comes back): it stays exactly as it is, and so nothing may
        // replace it.
        saving = false;
        problem = "cannot read " + filePath + " (" + reason + ")";
        logf(LogLevel::Error, kTag, "%s; left it as it is, and nothing will be saved this run",
             problem.c_str());
        break;
    case atomicfile::ReadStatus::Read: {
        std::string error;
        if (!storefile::parse(text, values, error)) {
            setAside(error);
        }
        break;
    }
    }
    if (saving) {
        writer = std::make_unique<StoreWriter>(
            [dir = dir](const Json::Value& snapshot, std::string& error) {
                // A folder that was missing at launch is made by the first write; one that was
                // there stays the one written to.
                const bool written =
                    dir->open(true, kFolderMode, error) == atomicfile::Folder::OpenStatus::Opened &&
                    atomicfile::replace(*dir, kFileName, storefile::write(snapshot), kFileMode,
                                        error);
                if (written)
                    notifyCommitObserver();
                return written;
            },
            window);
    }
}

// The next commit would overwrite whatever is there, so a file whose text does not parse is
// moved out of the way first: the player's data stays on disk for someone to recover.
void UserDefault::State::setAside(const std::string& reason) {
    values = Json::Value(Json::objectValue);
    const std::string keptAs = atomicfile::moveAside(*dir, kFileName, timestampSuffix());
    if (keptAs.empty()) {
        logf(LogLevel::Error, kTag, "cannot read %s (%s) nor move it aside; starting empty",
             filePath.c_str(), reason.c_str());
    } else {
        logf(LogLevel::Error, kTag, "cannot read %s (%s); kept it as %s and started empty",
             filePath.c_str(), reason.c_str(), keptAs.c_str());
    }
}

// On the main thread: a snapshot copy, never the disk.
void UserDefault::State::commit() {
    if (dirty) {
        dirty = false;
        ++commitNumber;
        if (writer) {
            writer->submit(values, commitNumber);
        }
        return;
    }
    // A failed commit is tried again until one succeeds (the disk may get space back), one
    // attempt at a time.
    if (writer && writer->isIdle()) {
        const StoreWriter::Outcome outcome = writer->getOutcome();
        if (outcome.lastFailed && outcome.savedNumber < commitNumber) {
            writer->submit(values, commitNumber);
        }
    }
}

void UserDefault::State::waitForWriter() {
    if (writer) {
        writer->waitUntilIdle();
    }
}

UserDefault::SaveStatus UserDefault::State::getSaveStatus() const {
    SaveStatus status;
    if (filePath.empty()) {
        return status;
    }
    if (!saving) {
        status.saving = false;
        status.lostCommits = commitNumber;
        status.problem = problem;
        return status;
    }
    const StoreWriter::Outcome outcome = writer->getOutcome();
    status.lostCommits = commitNumber - std::min(outcome.savedNumber, commitNumber);
    status.problem = outcome.lastError;
    return status;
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
    state->window = commitWindow;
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

// With the instance lock held.
void UserDefault::commitInstance(bool wait) {
    if (instance == nullptr) {
        return;
    }
    {
        std::lock_guard stateLock(instance->state->mutex);
        instance->state->commit();
    }
    if (wait) {
        instance->state->waitForWriter();
    }
}

// With the instance lock held: everything on the disk, then the instance gone (its writer
// thread stops).
void UserDefault::closeInstance() {
    if (instance == nullptr) {
        return;
    }
    commitInstance(true);
    delete instance;
    instance = nullptr;
}

void UserDefault::setDataFolder(const std::string& folder) {
    std::lock_guard lock(instanceMutex);
    if (folder != dataFolder) {
        closeInstance();
    }
    dataFolder = folder;
}

void UserDefault::setCommitWindow(std::chrono::milliseconds window) {
    std::lock_guard lock(instanceMutex);
    commitWindow = window;
}

void UserDefault::setCommitObserver(std::function<void()> observer) {
    std::lock_guard lock(observerMutex);
    commitObserver = std::move(observer);
}

std::string UserDefault::getDataFolder() {
    std::lock_guard lock(instanceMutex);
    return dataFolder;
}

void UserDefault::commitPending() {
    std::lock_guard lock(instanceMutex);
    commitInstance(false);
}

void UserDefault::commitAndWait() {
    std::lock_guard lock(instanceMutex);
    commitInstance(true);
}

void UserDefault::destroyInstance() {
    std::lock_guard lock(instanceMutex);
    closeInstance();
}

UserDefault::SaveStatus UserDefault::getSaveStatus() {
    std::lock_guard lock(instanceMutex);
    if (instance == nullptr) {
        return {};
    }
    std::lock_guard stateLock(instance->state->mutex);
    return instance->state->getSaveStatus();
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

int UserDefault::getIntegerInRangeForKey(const std::string& key, int defaultValue, int low,
                                         int high) {
    std::lock_guard lock(state->mutex);
    const Json::Value* value = state->find(key);
    if (value == nullptr) {
        return defaultValue;
    }
    if (value->type() == Json::intValue) {
        return static_cast<int>(std::clamp<Json::Int64>(value->asInt64(), low, high));
    }
    if (value->type() == Json::uintValue) {
        // Only values past the largest Int64 are kept as unsigned; clamp in the wider type.
        if (high < 0) {
            return high;
        }
        const Json::UInt64 number = value->asUInt64();
        return number > static_cast<Json::UInt64>(high) ? high
                                                        : std::max(low, static_cast<int>(number));
    }
    return defaultValue;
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
