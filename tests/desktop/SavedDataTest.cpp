// The desktop program and its data folder: one copy per folder, a store it cannot read left
// alone, and a run whose saves failed ending in a failure that says what was lost.
#include "engine/store/FolderLock.h"
#include "engine/store/StoreFile.h"
#include "tests/desktop/ProgramRunner.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace desktoptest {
namespace {

namespace fs = std::filesystem;
using testsupport::readFile;

const std::string kProgram = TILMORAN_EXE;
constexpr int kExitNotSaved = 3;

// A short run of the game on the folder: the menu, the square mode, back to the menu. A hostile
// store must not hang the program, so the run has a time limit.
RunResult play(const TempDir& dir, const std::string& data) {
    const std::string script =
        dir.write("play.txt", "wait 0.3\ndown 540 720\nup 540 720\nwait 1\nback\nwait 0.5\n");
    return runProgram(
        {kProgram, "--headless", "--seed", "3", "--ads", "none", "--input", script, "--data", data},
        {}, {findOnPath("timeout"), "60"});
}

pid_t start(const std::vector<std::string>& args) {
    std::vector<std::string> all{kProgram};
    all.insert(all.end(), args.begin(), args.end());
    return startProgram(all);
}

TEST(SavedData, ASecondCopyOnTheSameDataFolderSaysItIsInUseAndLeaves) {
    TempDir dir;
    const std::string data = dir.file("data");
    fs::create_directories(data);
    {
        // Held the way a running copy holds it.
        eng::FolderLock running;
        std::string error;
        ASSERT_EQ(running.lock(data, error), eng::FolderLock::Result::Locked) << error;
        const RunResult second = play(dir, data);
        EXPECT_EQ(second.exitCode, 1) << second.output;
        EXPECT_EQ(linesWith(second.output, "in use by another copy").size(), 1u) << second.output;
        EXPECT_FALSE(fs::exists(data + "/UserDefault.json")) << "the second copy wrote the store";
    }
    const RunResult alone = play(dir, data);
    EXPECT_EQ(alone.exitCode, 0) << alone.output;
    EXPECT_TRUE(fs::exists(data + "/UserDefault.json"));
}

// A store path the program cannot use as a file: it neither hangs nor reads without end, keeps
// the thing as it is, says so once, plays on without saving and ends non-zero.
TEST(SavedData, AStoreThatCannotBeReadIsLeftAloneAndTheRunEndsNonZero) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
    };
    const Case cases[] = {
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"a link to /dev/zero",
         [](const std::string& path) { fs::create_symlink("/dev/zero", path); }},
        {"a folder", [](const std::string& path) { fs::create_directory(path); }},
        {"a file of 64 MiB",
         [](const std::string& path) {
             std::ofstream(path) << "{}";
             fs::resize_file(path, 64u << 20);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string data = dir.file("data");
        fs::create_directories(data);
        const std::string store = data + "/UserDefault.json";
        c.make(store);
        ASSERT_FALSE(HasFatalFailure());
        struct stat before;
        ASSERT_EQ(::lstat(store.c_str(), &before), 0);

        const RunResult r = play(dir, data);
        EXPECT_EQ(r.exitCode, kExitNotSaved) << r.output;
        EXPECT_EQ(linesWith(r.output, "nothing will be saved").size(), 1u) << r.output;
        EXPECT_EQ(linesWith(r.output, store).size(), 1u) << r.output;

        struct stat after;
        ASSERT_EQ(::lstat(store.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
        for (const auto& entry : fs::directory_iterator(data)) {
            EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
                << "set aside as " << entry.path();
        }
    }
}

TEST(SavedData, SavesThatFailEndNonZeroSayingHowManyCommitsWereLost) {
    TempDir dir;
    const std::string data = dir.file("data");
    // A folder where each commit writes its temporary file: every commit fails.
    fs::create_directories(data + "/UserDefault.json.tmp");
    const RunResult r = play(dir, data);
    EXPECT_EQ(r.exitCode, kExitNotSaved) << r.output;
    EXPECT_EQ(linesWith(r.output, "cannot save the store").size(), 1u) << r.output;
    const std::vector<std::string> lost = linesWith(r.output, "could not be written");
    ASSERT_EQ(lost.size(), 1u) << r.output;
    // At least the launch and the start of the mode each committed something.
    const std::size_t count = std::stoul(lost[0].substr(lost[0].find(": ") + 2));
    EXPECT_GE(count, 2u) << lost[0];
    EXPECT_NE(lost[0].find("commits of the saved data"), std::string::npos) << lost[0];
    EXPECT_FALSE(fs::exists(data + "/UserDefault.json"));
}

// SIGTERM (a session ending, a service manager), SIGINT (Ctrl+C) and SIGHUP (the terminal
// closed) end the run as leaving does: the writer finishes, and the store holds everything the
// game wrote up to then.
TEST(SavedData, AStopSignalLeavesWithTheStoreWritten) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        TempDir dir;
        const std::string data = dir.file("data");
        // The square mode, then game time without end (headless time runs as fast as it can).
        const std::string script =
            dir.write("long.txt", "wait 0.3\ndown 540 720\nup 540 720\nwait 1000000\n");
        const pid_t pid = start({"--headless", "--ads", "none", "--input", script, "--data", data});
        ASSERT_GT(pid, 0);
        const std::string store = data + "/UserDefault.json";
        // The launch's legacy copy stores a games-started count of 0; the mode's start makes it
        // 1.
        const std::string modeStarted = "\"find_key_playtimes1010\" : 1";
        bool started = false;
        for (int i = 0; i < 600 && !started; ++i) {
            ::usleep(20000);
            started = readFile(store).find(modeStarted) != std::string::npos;
        }
        ::kill(pid, signal);
        const int code = waitForExit(pid, 30);
        ASSERT_TRUE(started) << "the game never started the mode";
        // Status 0 also says that no commit was left unwritten (that would be status 3).
        EXPECT_EQ(code, 0);
        EXPECT_FALSE(fs::exists(store + ".tmp"));
        const std::string text = readFile(store);
        EXPECT_NE(text.find("\"launch_time\" : 1"), std::string::npos) << text;
        EXPECT_NE(text.find(modeStarted), std::string::npos) << text;
    }
}

// The program killed at random moments while it plays by itself (the store's writer may be
// anywhere in a commit): the store left behind always parses, and the next launch reads it,
// sets nothing aside, resumes and plays on.
TEST(SavedData, KillingThePlayingProgramNeverLeavesAStoreTheNextLaunchCannotRead) {
    TempDir dir;
    const std::string data = dir.file("data");
    const std::string store = data + "/UserDefault.json";
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> waitMillis(30, 400);
    constexpr int kKills = 30;
    int killsDuringACommit = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const pid_t pid =
            start({"--headless", "--autoplay", "1000000", "--seed", std::to_string(kill), "--ads",
                   "none", "--video", "instant", "--data", data});
        ASSERT_GT(pid, 0);
        ::usleep(static_cast<useconds_t>(waitMillis(random)) * 1000);
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the program ended on its own, status " << status;
        killsDuringACommit += fs::exists(store + ".tmp") ? 1 : 0;
        if (!fs::exists(store))
            continue; // killed before its first commit
        Json::Value values;
        std::string error;
        ASSERT_TRUE(eng::storefile::parse(readFile(store), values, error)) << error;
        EXPECT_GE(values["launch_time"].asInt(), 1);
    }
    const RunResult next = runProgram({kProgram, "--headless", "--autoplay", "20", "--seed", "1",
                                       "--ads", "none", "--video", "instant", "--data", data},
                                      {}, {findOnPath("timeout"), "120"});
    EXPECT_EQ(next.exitCode, 0) << next.output;
    EXPECT_NE(next.output.find("autoplay: 20 moves"), std::string::npos) << next.output;
    EXPECT_TRUE(linesWith(next.output, "UserDefault").empty()) << next.output;
    for (const auto& entry : fs::directory_iterator(data)) {
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos);
    }
    RecordProperty("kills", kKills);
    RecordProperty("killsDuringACommit", killsDuringACommit);
    std::printf("kills: %d, of them during a commit: %d\n", kKills, killsDuringACommit);
}

} // namespace
} // namespace desktoptest
