// The user-defaults store: typed values by key, kept in one JSON file in the data folder.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace eng {

// Values live in memory; setters mark the store dirty and the Director commits at the end of
// the frame (and on going to the background and at exit), so a burst of writes during one
// frame costs one file write. A commit replaces the file atomically: a crash at any moment
// leaves either the previous or the new complete file.
class UserDefault {
public:
    static UserDefault* getInstance();

    // The folder that holds UserDefault.json; set by the host (or a test) before first use.
    // Changing it while a store is open commits and closes that store first.
    static void setDataFolder(const std::string& folder);
    static std::string getDataFolder();

    // Writes the pending changes now, if there are any.
    static void commitPending();

    // Called after every commit that wrote the file, on the committing thread, with the
    // store's lock held (so it must not use the store). A host that keeps a copy of the data
    // folder elsewhere (the web page's browser storage) copies it then. Empty: none.
    static void setCommitObserver(std::function<void()> observer);

    // Commits, then drops the instance, so the next getInstance reads the file again.
    static void destroyInstance();

    // A value stored under another type reads as absent, so these return the default then.
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Full path of the store file ("" when no data folder was set: the store then lives in
    // memory only).
    std::string getFilePath() const;

    static constexpr const char* kFileName = "UserDefault.json";

    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

private:
    struct State;
    explicit UserDefault(const std::string& folder);

    std::unique_ptr<State> state;
};

} // namespace eng
