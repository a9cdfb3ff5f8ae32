// The thread that takes the store's snapshots to the disk, so that no frame waits on a sync.
#pragma once

#include <json/value.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace eng {

// One writer thread and one waiting slot: a snapshot handed over while another is being
// written waits in the slot, and a later one replaces it there (only the newest matters, as
// each snapshot is the whole store). So at most one write is in flight and at most one waits.
//
// With a gathering window, a snapshot that finds the writer free is not written at once: the
// writer waits until the window has passed since it was handed over, taking the newer ones in
// its place, and writes the newest. A move's several commits (the drop, each burst of its
// clear, the new tray) then cost one sync and one rename instead of one each. The file on the
// disk is always one whole snapshot; a kill loses at most the window's changes. Waiting for
// the writer (the background, exit) ends the window at once.
class StoreWriter {
public:
    // Writes one snapshot; false with a reason when it did not reach the disk. Runs on the
    // writer thread only.
    using WriteFunction = std::function<bool(const Json::Value& values, std::string& error)>;

    struct Outcome {
        // Number of the newest snapshot that reached the disk (0: none yet).
        std::uint64_t savedNumber = 0;
        // The last write failed (and nothing newer has succeeded since).
        bool lastFailed = false;
        std::string lastError;
    };

    explicit StoreWriter(WriteFunction write,
                         std::chrono::milliseconds gatherWindow = std::chrono::milliseconds(0));
    // Writes what was handed over, then stops the thread.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // Hands over a snapshot numbered by the caller (numbers only grow); returns at once.
    void submit(Json::Value snapshot, std::uint64_t number);
    // Writes what waits without waiting out the window, and returns once nothing is being
    // written or waiting.
    void waitUntilIdle();
    bool isIdle() const;
    Outcome getOutcome() const;

private:
    struct Snapshot {
        Json::Value values;
        std::uint64_t number = 0;
    };
    using Clock = std::chrono::steady_clock;

    void run();
    // Writes the waiting snapshot with the lock released, then records how it went; called
    // with the lock held, returns with it held.
    void writeWaiting(std::unique_lock<std::mutex>& lock);

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr bool kHasThreads = false;
#else
    static constexpr bool kHasThreads = true;
#endif

    WriteFunction write;
    const std::chrono::milliseconds gatherWindow;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::optional<Snapshot> waiting;
    // When the oldest snapshot not yet taken by the writer was handed over.
    Clock::time_point waitingSince;
    // Someone waits for the writer: what waits is written now.
    int flushers = 0;
    bool writing = false;
    bool stopping = false;
    Outcome outcome;
    std::thread thread;
};

} // namespace eng
