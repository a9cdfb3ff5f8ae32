// A writer killed at random moments never leaves a store file that is torn or unreadable.
#include "engine/store/StoreFile.h"
#include "engine/store/UserDefault.h"
#include "tests/engine/store/StoreGeneration.h"
#include "tests/support/AppHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using testsupport::readFile;

namespace fs = std::filesystem;

// Starts the writer with its stdout on a pipe and waits for its first commit.
pid_t startWriter(const std::string& folder) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return -1;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execl(STORE_CRASH_WRITER, STORE_CRASH_WRITER, folder.c_str(), nullptr);
        ::_exit(127);
    }
    ::close(fds[1]);
    char ready = 0;
    const bool started = pid > 0 && ::read(fds[0], &ready, 1) == 1;
    ::close(fds[0]);
    if (!started && pid > 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return -1;
    }
    return pid;
}

TEST(StoreCrashTest, KillingTheWriterAtRandomMomentsNeverLeavesABrokenFile) {
    testsupport::TempDir folder;
    const std::string storePath = folder.file(eng::UserDefault::kFileName);
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> waitMicros(0, 4000);

    constexpr int kKills = 120;
    int lastCounter = 0;
    int killsDuringACommit = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const pid_t writer = startWriter(folder.path());
        ASSERT_GT(writer, 0) << "the writer did not start";
        std::this_thread::sleep_for(std::chrono::microseconds(waitMicros(random)));
        ASSERT_EQ(::kill(writer, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended on its own, status " << status;
        if (fs::exists(storePath + ".tmp")) {
            ++killsDuringACommit;
        }

        Json::Value values;
        std::string error;
        ASSERT_TRUE(eng::storefile::parse(readFile(storePath), values, error)) << error;
        // Every value must come from the same commit.
        const int counter = values[kCounterKey].asInt();
        ASSERT_GE(counter, lastCounter) << "a commit was lost";
        EXPECT_EQ(values["half"].asDouble(), counter / 2.0);
        EXPECT_EQ(values["odd"].asBool(), counter % 2 == 1);
        for (int part = 0; part < 8; ++part) {
            ASSERT_EQ(values["text" + std::to_string(part)].asString(),
                      generationText(counter, part))
                << "part " << part << " of generation " << counter;
        }
        lastCounter = counter;
    }

    // The next start reads the last whole commit and never needs to set a file aside.
    eng::UserDefault::setDataFolder(folder.path());
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey(kCounterKey, -1), lastCounter);
    eng::UserDefault::destroyInstance();
    eng::UserDefault::setDataFolder("");
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos);
    }
    // The writer spends most of its time inside commits; if no kill ever landed in one, the
    // test would prove nothing.
    EXPECT_GT(killsDuringACommit, 0);
    EXPECT_GE(lastCounter, kKills);
}

} // namespace
