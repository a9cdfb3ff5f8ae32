// The user-defaults store: typed values by key, kept in one JSON file in the data folder.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace eng {

// Values live in memory; setters mark the store dirty and the Director commits at the end of
// the frame (and on going to the background and at exit), so a burst of writes during one
// frame costs one file write. A commit hands a snapshot to a writer thread, which replaces the
// file atomically: a crash at any moment leaves either an earlier or the newest complete file,
// and no frame waits on the disk.
class UserDefault {
public:
    static UserDefault* getInstance();

    // The folder that holds UserDefault.json; set by the host (or a test) before first use.
    // Changing it while a store is open commits and closes that store first.
    static void setDataFolder(const std::string& folder);
    static std::string getDataFolder();

    // Hands the pending changes, if there are any, to the writer; returns at once. The writer
    // gathers the commits of a short window into one write (kCommitWindow): a move at a
    // player's pace makes several commits and costs one sync. A kill loses at most that
    // window; the file keeps the last whole snapshot written.
    static void commitPending();
    // Commits, then waits until the writer has written everything or failed: for moments
    // after which the process may not run again (the background, exit).
    static void commitAndWait();

    // Called after every commit that reached the file, on the thread that wrote it (the
    // writer thread; where there are no threads, as in the web page, the main thread), so it
    // must not use the store. A host that keeps a copy of the data folder elsewhere (the web
    // page's browser storage) copies it then. Empty: none.
    static void setCommitObserver(std::function<void()> observer);

    // The gathering window of stores opened from now on (the crash tests write every commit
    // at once, to land their kills among writes).
    static void setCommitWindow(std::chrono::milliseconds window);
    static constexpr std::chrono::milliseconds kCommitWindow{1000};

    // Commits and waits, then drops the instance, so the next getInstance reads the file again.
    static void destroyInstance();

    // What became of this run's changes; read after commitAndWait for the whole run.
    struct SaveStatus {
        // False when the file was there but could not be read; it is then left as it is and
        // nothing of this run is saved.
        bool saving = true;
        // Commits whose changes did not reach the disk (none of the newer ones succeeded).
        std::uint64_t lostCommits = 0;
        // Why the store does not save, or why the last commit failed.
        std::string problem;
    };
    static SaveStatus getSaveStatus();

    // A value stored under another type reads as absent, so these return the default then.
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    // An integer of any size, brought into [low, high] (a value past an end reads as that end);
    // the default when the value is absent or not an integer.
    int getIntegerInRangeForKey(const std::string& key, int defaultValue, int low, int high);

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Full path of the store file ("" when no data folder was set: the store then lives in
    // memory only).
    std::string getFilePath() const;

    static constexpr const char* kFileName = "UserDefault.json";
    // A store holds kilobytes; anything past this is not one, and is left unread.
    static constexpr std::size_t kMaxFileBytes = 4u << 20;

    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

private:
    struct State;
    explicit UserDefault(const std::string& folder);
    static void commitInstance(bool wait);
    static void closeInstance();

    std::unique_ptr<State> state;
};

} // namespace eng
