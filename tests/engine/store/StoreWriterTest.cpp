// The store's writer thread: writes off the caller's thread, one at a time, the newest snapshot
// replacing one that waits, and nothing handed over left unwritten.
#include "engine/store/StoreWriter.h"
#include "tests/engine/support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using eng::StoreWriter;

// A write that records what it was given and can be held until the test lets it go.
class ScriptedDisk {
public:
    bool write(const Json::Value& values, std::string& error) {
        std::unique_lock lock(mutex);
        written.push_back(values["n"].asInt());
        threads.push_back(std::this_thread::get_id());
        ++inFlight;
        maxInFlight = std::max(maxInFlight, inFlight);
        changed.notify_all();
        changed.wait(lock, [this] { return !held; });
        --inFlight;
        if (failing) {
            error = "the disk is full";
            return false;
        }
        return true;
    }
    void hold() {
        std::lock_guard lock(mutex);
        held = true;
    }
    void release() {
        {
            std::lock_guard lock(mutex);
            held = false;
        }
        changed.notify_all();
    }
    void waitForWrites(std::size_t count) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return written.size() >= count; });
    }
    StoreWriter::WriteFunction function() {
        return
            [this](const Json::Value& values, std::string& error) { return write(values, error); };
    }

    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    bool failing = false;
    int inFlight = 0;
    int maxInFlight = 0;
    std::vector<int> written;
    std::vector<std::thread::id> threads;
};

Json::Value snapshot(int n) {
    Json::Value values(Json::objectValue);
    values["n"] = n;
    return values;
}

TEST(StoreWriterTest, WritesOneAtATimeOffTheCallersThreadAndTheNewestWaitingSnapshotWins) {
    ScriptedDisk disk;
    {
        StoreWriter writer(disk.function());
        disk.hold();
        writer.submit(snapshot(1), 1);
        disk.waitForWrites(1);
        EXPECT_FALSE(writer.isIdle());
        // While the first is being written, later snapshots replace each other in the slot.
        for (int n = 2; n <= 10; ++n) {
            writer.submit(snapshot(n), static_cast<std::uint64_t>(n));
        }
        disk.release();
        writer.waitUntilIdle();
        EXPECT_TRUE(writer.isIdle());
        EXPECT_EQ(writer.getOutcome().savedNumber, 10u);
        EXPECT_FALSE(writer.getOutcome().lastFailed);

        // A snapshot handed over just before the writer goes is still written.
        disk.hold();
        writer.submit(snapshot(11), 11);
        disk.waitForWrites(3);
        writer.submit(snapshot(12), 12);
        disk.release();
    }
    EXPECT_EQ(disk.written, (std::vector<int>{1, 10, 11, 12}));
    EXPECT_EQ(disk.maxInFlight, 1);
    for (const std::thread::id& id : disk.threads) {
        EXPECT_NE(id, std::this_thread::get_id());
    }
}

TEST(StoreWriterTest, FailuresAreLoggedOncePerRunOfThemAndKeepTheLastError) {
    LogCapture logged;
    ScriptedDisk disk;
    StoreWriter writer(disk.function());
    disk.failing = true;
    for (int n = 1; n <= 3; ++n) {
        writer.submit(snapshot(n), static_cast<std::uint64_t>(n));
        writer.waitUntilIdle();
    }
    StoreWriter::Outcome outcome = writer.getOutcome();
    EXPECT_TRUE(outcome.lastFailed);
    EXPECT_EQ(outcome.lastError, "the disk is full");
    EXPECT_EQ(outcome.savedNumber, 0u);
    ASSERT_EQ(logged.lines.size(), 1u);
    EXPECT_NE(logged.lines[0].message.find("the disk is full"), std::string::npos);

    disk.failing = false;
    writer.submit(snapshot(4), 4);
    writer.waitUntilIdle();
    outcome = writer.getOutcome();
    EXPECT_FALSE(outcome.lastFailed);
    EXPECT_EQ(outcome.savedNumber, 4u);

    // A new run of failures is a new problem, worth its own line.
    disk.failing = true;
    writer.submit(snapshot(5), 5);
    writer.waitUntilIdle();
    EXPECT_EQ(logged.lines.size(), 2u);
    EXPECT_EQ(writer.getOutcome().savedNumber, 4u);
}

TEST(StoreWriterTest, AWindowGathersABurstIntoOneWriteOfItsNewestSnapshot) {
    ScriptedDisk disk;
    {
        // A window no test outlasts: nothing is written unless someone waits for the writer.
        StoreWriter writer(disk.function(), std::chrono::hours(1));
        for (int n = 1; n <= 10; ++n) {
            writer.submit(snapshot(n), static_cast<std::uint64_t>(n));
        }
        EXPECT_FALSE(writer.isIdle());
        EXPECT_TRUE(disk.written.empty()) << "written inside the window";
        // Waiting for the writer (the background, exit) ends the window at once.
        writer.waitUntilIdle();
        EXPECT_EQ(disk.written, (std::vector<int>{10}));
        EXPECT_EQ(writer.getOutcome().savedNumber, 10u);

        // Stopping the writer writes what waits, also inside a window.
        for (int n = 11; n <= 15; ++n) {
            writer.submit(snapshot(n), static_cast<std::uint64_t>(n));
        }
    }
    EXPECT_EQ(disk.written, (std::vector<int>{10, 15}));

    // A window that runs out writes without anyone waiting.
    ScriptedDisk later;
    StoreWriter writer(later.function(), std::chrono::milliseconds(20));
    writer.submit(snapshot(1), 1);
    later.waitForWrites(1);
    EXPECT_EQ(later.written, (std::vector<int>{1}));
}

} // namespace
