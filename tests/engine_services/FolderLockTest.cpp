// The data folder's lock: one holder at a time, across processes, released with its holder.
#include "engine/store/FolderLock.h"
#include "tests/support/AppHarness.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using eng::FolderLock;

// Whether a separate process can take the folder's lock (it exits at once, releasing it).
bool canAnotherProcessLock(const std::string& folder) {
    // The probe runs in a forked child so that a real second process tries the lock; its exit
    // code, 0 for locked and 1 for anything else, carries the answer back.
    const pid_t child = ::fork();
    if (child == 0) {
        // The child leaves by _exit, which skips the test program's exit handlers and does not
        // flush output buffers copied from the parent.
        FolderLock lock;
        std::string error;
        ::_exit(lock.lock(folder, error) == FolderLock::Result::Locked ? 0 : 1);
    }
    int status = 0;
    // A fork that failed, a failed wait and a child ended by a signal all read as "no".
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

TEST(FolderLockTest, OneHolderAtATime) {
    testsupport::TempDir folder;
    std::string error;
    {
        FolderLock first;
        ASSERT_EQ(first.lock(folder.path(), error), FolderLock::Result::Locked) << error;
        EXPECT_FALSE(canAnotherProcessLock(folder.path()));
        FolderLock second;
        // A second object in the same process is refused too, and the message must name the lock
        // file.
        EXPECT_EQ(second.lock(folder.path(), error), FolderLock::Result::InUse);
        EXPECT_NE(error.find(FolderLock::kFileName), std::string::npos) << error;
        first.unlock();
        // The refused object can try again; it then holds the lock until the block ends.
        EXPECT_EQ(second.lock(folder.path(), error), FolderLock::Result::Locked) << error;
    }
    EXPECT_TRUE(canAnotherProcessLock(folder.path())) << "released with its holder";
}

TEST(FolderLockTest, AFolderThatCannotHoldTheLockFileFails) {
    testsupport::TempDir folder;
    // A regular file stands where the folder should be, so no lock file can be made beneath it.
    const std::string file = folder.write("file", "");
    FolderLock lock;
    std::string error;
    EXPECT_EQ(lock.lock(file, error), FolderLock::Result::Failed);
    EXPECT_NE(error.find(file), std::string::npos) << error;
}

} // namespace
