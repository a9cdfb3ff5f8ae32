// The data folder under attack from outside while a copy of the game runs on it: odd things
// where a lock file could be, the folder renamed or removed, links and FIFOs planted where the
// store writes, and a recording aimed at the store. Nothing the player saved is overwritten
// and no copy hangs.
#include "engine/store/StoreFile.h"
#include "tests/desktop/ProgramRunner.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace desktoptest {
namespace {

namespace fs = std::filesystem;
using testsupport::readFile;

const std::string kProgram = TILMORAN_EXE;
constexpr const char* kStore = "UserDefault.json";

// A copy that plays by itself without end, committing the store after nearly every frame.
pid_t startPlaying(const std::string& data) {
    return startProgram({kProgram, "--headless", "--autoplay", "1000000", "--seed", "5", "--ads",
                         "none", "--video", "instant", "--data", data});
}

// Waits until the running copy has written its store at least once.
bool waitForStore(const std::string& data) {
    for (int i = 0; i < 500; ++i) {
        if (fs::exists(data + "/" + kStore))
            return true;
        ::usleep(20000);
    }
    return false;
}

RunResult playShortly(const TempDir& dir, const std::string& data,
                      const std::vector<std::string>& extra = {}) {
    const std::string script =
        dir.write("short.txt", "wait 0.3\ndown 540 720\nup 540 720\nwait 0.5\nback\nwait 0.3\n");
    std::vector<std::string> args{kProgram, "--headless", "--seed", "3",      "--ads",
                                  "none",   "--input",    script,   "--data", data};
    args.insert(args.end(), extra.begin(), extra.end());
    return runProgram(args, {}, {findOnPath("timeout"), "60"});
}

ino_t inodeOf(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST(DataFolderSafety, ASecondCopyIsRefusedWhateverLiesWhereALockFileCouldBe) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
    };
    const Case cases[] = {
        {"a folder", [](const std::string& path) { fs::create_directory(path); }},
        {"a link", [](const std::string& path) { fs::create_symlink("/nonexistent/lock", path); }},
        {"a FIFO", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); }},
        {"a file nobody may open",
         [](const std::string& path) {
             std::ofstream(path) << "";
             ::chmod(path.c_str(), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string data = dir.file("data");
        fs::create_directories(data);
        c.make(data + "/UserDefault.json.lock");
        const pid_t first = startPlaying(data);
        ASSERT_GT(first, 0);
        ASSERT_TRUE(waitForStore(data));
        const RunResult second = playShortly(dir, data);
        ::kill(first, SIGTERM);
        EXPECT_EQ(waitForExit(first, 30), 0);
        EXPECT_EQ(second.exitCode, 1) << second.output;
        EXPECT_EQ(linesWith(second.output, "tilmoran: ").size(), 1u) << second.output;
        EXPECT_EQ(linesWith(second.output, "in use by another copy").size(), 1u) << second.output;
    }
}

// The running copy keeps writing into the folder it started in, wherever that went, and never
// makes a new one at the old path: a second copy started there keeps its own saves.
TEST(DataFolderSafety, ARenamedOrRemovedFolderIsNeverRecreatedNorWrittenOverByTheRunningCopy) {
    struct Case {
        const char* name;
        bool renamed;
        int firstExit; // a removed folder takes no more saves: status 3
    };
    for (const Case& c : {Case{"renamed", true, 0}, Case{"removed", false, 3}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string data = dir.file("data");
        const std::string moved = dir.file("moved");
        fs::create_directories(data);
        const pid_t first = startPlaying(data);
        ASSERT_GT(first, 0);
        ASSERT_TRUE(waitForStore(data));
        if (c.renamed) {
            fs::rename(data, moved);
        } else {
            // The running copy may make its temporary file between the listing and the removal
            // of the folder; another round takes that too.
            std::error_code busy;
            for (int round = 0; round < 100 && fs::exists(data); ++round)
                fs::remove_all(data, busy);
            ASSERT_FALSE(fs::exists(data));
        }
        ::usleep(400000); // many commits of the running copy
        EXPECT_FALSE(fs::exists(data)) << "the running copy made the folder again";

        const RunResult second = playShortly(dir, data);
        EXPECT_EQ(second.exitCode, 0) << second.output;
        const ino_t secondStore = inodeOf(data + "/" + kStore);
        EXPECT_NE(secondStore, 0u);
        // The running copy goes on saving where its folder went.
        const ino_t firstStore = inodeOf(moved + "/" + kStore);
        bool savedOn = false;
        for (int i = 0; i < 500 && c.renamed && !savedOn; ++i) {
            ::usleep(20000);
            savedOn = inodeOf(moved + "/" + kStore) != firstStore;
        }
        ::kill(first, SIGTERM);
        EXPECT_EQ(waitForExit(first, 30), c.firstExit);
        EXPECT_EQ(inodeOf(data + "/" + kStore), secondStore) << "the first copy wrote over it";
        if (c.renamed) {
            EXPECT_TRUE(savedOn) << "saved where it went";
            Json::Value values;
            std::string error;
            EXPECT_TRUE(eng::storefile::parse(readFile(moved + "/" + kStore), values, error))
                << error;
        }
    }
}

// Whatever is planted at the store's temporary name while the game runs is removed, never
// followed (a link would have the store written over the file it points to) nor waited on (a
// FIFO would stop every later save and hang the exit).
TEST(DataFolderSafety, WhatIsPlantedAtTheTemporaryNameIsNeitherFollowedNorWaitedOn) {
    struct Case {
        const char* name;
        std::function<bool(const std::string& path, const std::string& victim)> plant;
    };
    const Case cases[] = {
        {"a link to another file",
         [](const std::string& path, const std::string& victim) {
             return ::symlink(victim.c_str(), path.c_str()) == 0;
         }},
        {"a FIFO", [](const std::string& path,
                      const std::string&) { return ::mkfifo(path.c_str(), 0600) == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string data = dir.file("data");
        fs::create_directories(data);
        const std::string victim = dir.write("victim.txt", "the player's other file\n");
        const pid_t first = startPlaying(data);
        ASSERT_GT(first, 0);
        ASSERT_TRUE(waitForStore(data));
        // The name is free between two commits.
        bool planted = false;
        for (int i = 0; i < 2000 && !planted; ++i)
            planted = c.plant(data + "/" + kStore + ".tmp", victim);
        ASSERT_TRUE(planted);
        ::usleep(400000);
        ::kill(first, SIGTERM);
        EXPECT_EQ(waitForExit(first, 30), 0) << "the exit hung or saves failed";
        EXPECT_EQ(readFile(victim), "the player's other file\n");
        Json::Value values;
        std::string error;
        EXPECT_TRUE(eng::storefile::parse(readFile(data + "/" + kStore), values, error)) << error;
        EXPECT_FALSE(fs::exists(data + "/" + kStore + ".tmp"));
    }
}

// A recording or a frame log that would land on the store (or anywhere in its folder) is
// refused before anything is opened, so the saved games are never emptied.
TEST(DataFolderSafety, AnOutputFileInTheDataFolderIsRefusedBeforeAnythingIsOpened) {
    struct Case {
        const char* name;
        const char* flag;
        std::function<std::string(const TempDir& dir, const std::string& data)> path;
    };
    const Case cases[] = {
        {"the store", "--record",
         [](const TempDir&, const std::string& data) { return data + "/" + kStore; }},
        {"a new file in the folder", "--record",
         [](const TempDir&, const std::string& data) { return data + "/session.txt"; }},
        {"a link to the store", "--record",
         [](const TempDir& dir, const std::string& data) {
             const std::string link = dir.file("link.txt");
             fs::create_symlink(data + "/" + kStore, link);
             return link;
         }},
        {"a second name of the store", "--record",
         [](const TempDir& dir, const std::string& data) {
             const std::string link = dir.file("hard.txt");
             fs::create_hard_link(data + "/" + kStore, link);
             return link;
         }},
        {"the folder by another spelling", "--frame-log",
         [](const TempDir&, const std::string& data) { return data + "/./x/../" + kStore; }},
        {"a sound log onto the store", "--sound-log",
         [](const TempDir&, const std::string& data) { return data + "/" + kStore; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string data = dir.file("data");
        const std::string saved = R"({"find_key_best_score1010" : 4321})";
        dir.write("data/" + std::string(kStore), saved);
        const std::string path = c.path(dir, data);
        const RunResult r = playShortly(dir, data, {c.flag, path});
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_EQ(linesWith(r.output, "tilmoran: ").size(), 1u) << r.output;
        EXPECT_EQ(linesWith(r.output, "is in the data folder").size(), 1u) << r.output;
        EXPECT_EQ(readFile(data + "/" + kStore), saved);
    }
}

} // namespace
} // namespace desktoptest
