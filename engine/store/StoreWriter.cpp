// The store's writer thread: one snapshot in flight, the newest one waiting.
#include "engine/store/StoreWriter.h"

#include "engine/log/Log.h"

#include <algorithm>

namespace eng {

StoreWriter::StoreWriter(WriteFunction writeFunction, std::chrono::milliseconds window)
    : write(std::move(writeFunction)), gatherWindow(window) {
    if (kHasThreads)
        thread = std::thread([this] { run(); });
}

StoreWriter::~StoreWriter() {
    if (!kHasThreads)
        return;
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    thread.join();
}

void StoreWriter::submit(Json::Value snapshot, std::uint64_t number) {
    {
        std::lock_guard lock(mutex);
        if (!waiting)
            waitingSince = Clock::now();
        waiting = Snapshot{std::move(snapshot), number};
    }
    if (!kHasThreads) {
        // Where no thread can start (a web page built without them) the snapshot is written
        // here and now, as the whole loop would write it.
        std::unique_lock lock(mutex);
        writeWaiting(lock);
        return;
    }
    wake.notify_one();
}

void StoreWriter::waitUntilIdle() {
    std::unique_lock lock(mutex);
    ++flushers;
    wake.notify_one();
    idle.wait(lock, [this] { return !writing && !waiting; });
    --flushers;
}

bool StoreWriter::isIdle() const {
    std::lock_guard lock(mutex);
    return !writing && !waiting;
}

StoreWriter::Outcome StoreWriter::getOutcome() const {
    std::lock_guard lock(mutex);
    return outcome;
}

void StoreWriter::run() {
    std::unique_lock lock(mutex);
    for (;;) {
        // Stopping still writes what waits: the owner asks to stop only once it wants the
        // store on the disk.
        wake.wait(lock, [this] { return stopping || waiting; });
        if (!waiting) {
            return;
        }
        // Newer snapshots replace this one in the slot while the window runs; whoever waits
        // for the writer, or stops it, ends the window.
        wake.wait_until(lock, waitingSince + gatherWindow,
                        [this] { return stopping || flushers > 0; });
        writeWaiting(lock);
    }
}

void StoreWriter::writeWaiting(std::unique_lock<std::mutex>& lock) {
    Snapshot snapshot = std::move(*waiting);
    waiting.reset();
    writing = true;
    lock.unlock();

    std::string error;
    const bool ok = write(snapshot.values, error);

    lock.lock();
    bool firstFailure = false;
    if (ok) {
        outcome.savedNumber = std::max(outcome.savedNumber, snapshot.number);
        outcome.lastFailed = false;
        outcome.lastError.clear();
    } else {
        // Once per run of failures: a full disk would otherwise log at every frame.
        firstFailure = !outcome.lastFailed;
        outcome.lastFailed = true;
        outcome.lastError = error;
    }
    if (firstFailure) {
        // Not under the lock, which a frame takes to hand over a snapshot; still before
        // the writer counts as idle, so whoever waited for it finds the line logged.
        lock.unlock();
        logf(LogLevel::Error, "UserDefault", "cannot save the store: %s", error.c_str());
        lock.lock();
    }
    writing = false;
    if (!waiting) {
        idle.notify_all();
    }
}

} // namespace eng
