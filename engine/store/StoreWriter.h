// The thread that takes the store's snapshots to the disk, so that no frame waits on a sync.
#pragma once

#include <json/value.h>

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

    explicit StoreWriter(WriteFunction write);
    // Writes what was handed over, then stops the thread.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // Hands over a snapshot numbered by the caller (numbers only grow); returns at once.
    void submit(Json::Value snapshot, std::uint64_t number);
    // Returns once nothing is being written or waiting.
    void waitUntilIdle();
    bool isIdle() const;
    Outcome getOutcome() const;

private:
    struct Snapshot {
        Json::Value values;
        std::uint64_t number = 0;
    };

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
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::optional<Snapshot> waiting;
    bool writing = false;
    bool stopping = false;
    Outcome outcome;
    std::thread thread;
};

} // namespace eng
