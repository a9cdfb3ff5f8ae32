// The data folder's lock: one holder at a time, across processes, released with its holder.
#include "engine/store/FolderLock.h"
#include "tests/support/AppHarness.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using eng::FolderLock;

// Whether a separate process can take the folder's lock (it exits at once, releasing it).
bool canAnotherProcessLock(const std::string& folder) {
    const pid_t child = ::fork();
    if (child == 0) {
        FolderLock lock;
        std::string error;
        ::_exit(lock.lock(folder, error) == FolderLock::Result::Locked ? 0 : 1);
    }
    int status = 0;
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
        EXPECT_EQ(second.lock(folder.path(), error), FolderLock::Result::InUse);
        EXPECT_NE(error.find(folder.path()), std::string::npos) << error;
        first.unlock();
        EXPECT_EQ(second.lock(folder.path(), error), FolderLock::Result::Locked) << error;
    }
    EXPECT_TRUE(canAnotherProcessLock(folder.path())) << "released with its holder";
}

TEST(FolderLockTest, WhatIsNotAFolderCannotBeLocked) {
    testsupport::TempDir folder;
    const std::string file = folder.write("file", "");
    for (const std::string& path : {file, folder.file("missing")}) {
        SCOPED_TRACE(path);
        FolderLock lock;
        std::string error;
        EXPECT_EQ(lock.lock(path, error), FolderLock::Result::Failed);
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}

// The lock is the folder's own, so nothing put into the folder (such as odd things at the name
// a lock file once had) can switch it off, and it goes with the folder when that is renamed.
TEST(FolderLockTest, NothingInTheFolderAndNoRenameReleasesTheLock) {
    testsupport::TempDir top;
    const std::string folder = top.file("data");
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    std::filesystem::create_directory(folder + "/UserDefault.json.lock");
    FolderLock held;
    std::string error;
    ASSERT_EQ(held.lock(folder, error), FolderLock::Result::Locked) << error;
    EXPECT_FALSE(canAnotherProcessLock(folder));
    const std::string moved = top.file("moved");
    std::filesystem::rename(folder, moved);
    EXPECT_FALSE(canAnotherProcessLock(moved)) << "the lock stayed with the renamed folder";
}

} // namespace
