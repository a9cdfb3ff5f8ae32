// The store's contract: typed values that survive reopening, strict types, a corrupt file set
// aside, coalesced commits and an owner-only file.
#include "engine/store/UserDefault.h"
#include "engine/store/StoreFile.h"
#include "tests/engine/support/LogCapture.h"
#include "tests/support/AppHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testsupport::readFile;

using eng::UserDefault;
namespace fs = std::filesystem;

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override { UserDefault::setDataFolder(folder.path()); }
    void TearDown() override {
        UserDefault::destroyInstance();
        UserDefault::setDataFolder("");
        UserDefault::setCommitWindow(UserDefault::kCommitWindow);
    }

    UserDefault& store() { return *UserDefault::getInstance(); }
    void reopen() { UserDefault::destroyInstance(); }
    std::string storePath() const { return folder.file(UserDefault::kFileName); }

    std::vector<std::string> corruptCopies() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("UserDefault.json.corrupt-", 0) == 0) {
                names.push_back(entry.path().string());
            }
        }
        return names;
    }

    testsupport::TempDir folder;
};

TEST_F(UserDefaultTest, ValuesOfAllFourTypesSurviveReopening) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::pair<std::string, bool>> bools = {{"b.true", true}, {"b.false", false}};
    const std::vector<std::pair<std::string, int>> ints = {
        {"i.zero", 0},
        {"i.negative", -42},
        {"i.max", std::numeric_limits<int>::max()},
        {"i.min", std::numeric_limits<int>::min()}};
    const std::vector<std::pair<std::string, double>> doubles = {
        {"d.tenth", 0.1},
        {"d.whole", 3.0},
        {"d.third", 1.0 / 3.0},
        {"d.huge", 1.7976931348623157e308},
        {"d.tiny", std::numeric_limits<double>::denorm_min()},
        {"d.negzero", -0.0},
        {"d.nan", nan},
        {"d.inf", inf},
        {"d.neginf", -inf}};
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"s.empty", ""},
        {"s.record", "0,1,2;3,4,5|10"},
        {"s.escapes", "quote\" backslash\\ newline\n tab\t"},
        {"s.unicode", "最高分 ünïcode"},
        {"s.nul", std::string("a\0b", 3)},
        {"s.bytes", "\xff\xfe not UTF-8 \xc3"},
        {"", "the empty key"},
        {"key with \"quotes\" and /slashes/", "x"}};

    for (const auto& [key, value] : bools) {
        store().setBoolForKey(key, value);
    }
    for (const auto& [key, value] : ints) {
        store().setIntegerForKey(key, value);
    }
    for (const auto& [key, value] : doubles) {
        store().setDoubleForKey(key, value);
    }
    for (const auto& [key, value] : strings) {
        store().setStringForKey(key, value);
    }
    reopen();

    for (const auto& [key, value] : bools) {
        EXPECT_EQ(store().getBoolForKey(key, !value), value) << key;
    }
    for (const auto& [key, value] : ints) {
        EXPECT_EQ(store().getIntegerForKey(key, 7), value) << key;
    }
    for (const auto& [key, value] : doubles) {
        // Bit for bit: keeps the sign of zero and tells NaN from a default.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(store().getDoubleForKey(key, 7.5)),
                  std::bit_cast<std::uint64_t>(value))
            << key;
    }
    for (const auto& [key, value] : strings) {
        EXPECT_EQ(store().getStringForKey(key, "default"), value) << key;
    }
}

TEST_F(UserDefaultTest, OverwritingKeepsOnlyTheLastValueAndType) {
    store().setIntegerForKey("k", 1);
    store().setIntegerForKey("k", 2);
    store().setStringForKey("k", "now a string");
    reopen();
    EXPECT_EQ(store().getIntegerForKey("k", -1), -1);
    EXPECT_EQ(store().getStringForKey("k", ""), "now a string");
}

// Each row stores one value and reads it as every type: only its own type sees it, before and
// after the file round trip (so 3.0 stays a double and 1 does not become true).
TEST_F(UserDefaultTest, AValueStoredAsAnotherTypeReadsAsTheDefault) {
    enum class Type { Bool, Int, Double, String };
    struct Row {
        const char* key;
        Type type;
    };
    store().setBoolForKey("bool", true);
    store().setIntegerForKey("int", 1);
    store().setDoubleForKey("double", 3.0);
    store().setStringForKey("string", "5");
    const Row rows[] = {{"bool", Type::Bool},
                        {"int", Type::Int},
                        {"double", Type::Double},
                        {"string", Type::String}};

    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "after reopening");
        for (const Row& row : rows) {
            SCOPED_TRACE(row.key);
            const bool asBool = store().getBoolForKey(row.key, false);
            const int asInt = store().getIntegerForKey(row.key, -9);
            const double asDouble = store().getDoubleForKey(row.key, -9.5);
            const std::string asString = store().getStringForKey(row.key, "none");
            EXPECT_EQ(asBool, row.type == Type::Bool);
            EXPECT_EQ(asInt, row.type == Type::Int ? 1 : -9);
            EXPECT_EQ(asDouble, row.type == Type::Double ? 3.0 : -9.5);
            EXPECT_EQ(asString, row.type == Type::String ? "5" : "none");
        }
        reopen();
    }
}

TEST_F(UserDefaultTest, EntriesOfAHandWrittenFileReadByTheirJsonType) {
    folder.write(UserDefault::kFileName, R"({
        "int": 12, "negative": -3, "real": 2.5, "wholeReal": 4.0, "flag": false,
        "text": "hi", "big": 99999999999, "list": [1, 2], "object": {"a": 1}, "nothing": null
    })");
    EXPECT_EQ(store().getIntegerForKey("int", 0), 12);
    EXPECT_EQ(store().getIntegerForKey("negative", 0), -3);
    EXPECT_EQ(store().getDoubleForKey("real", 0), 2.5);
    EXPECT_EQ(store().getDoubleForKey("wholeReal", 0), 4.0);
    EXPECT_EQ(store().getIntegerForKey("wholeReal", -1), -1);
    EXPECT_EQ(store().getDoubleForKey("int", -1), -1);
    EXPECT_FALSE(store().getBoolForKey("flag", true));
    EXPECT_EQ(store().getStringForKey("text", ""), "hi");
    // Too big for a 32-bit int: absent rather than cut down to a wrong number.
    EXPECT_EQ(store().getIntegerForKey("big", -1), -1);
    for (const char* key : {"list", "object", "nothing"}) {
        EXPECT_EQ(store().getIntegerForKey(key, -1), -1) << key;
        EXPECT_EQ(store().getStringForKey(key, "d"), "d") << key;
    }

    // Entries the store does not understand are kept when it writes the file again.
    store().setIntegerForKey("int", 13);
    reopen();
    EXPECT_EQ(store().getIntegerForKey("int", 0), 13);
    Json::Value values;
    std::string error;
    ASSERT_TRUE(eng::storefile::parse(readFile(storePath()), values, error)) << error;
    EXPECT_EQ(values["list"].size(), 2u);
    EXPECT_EQ(values["big"].asInt64(), 99999999999);
}

TEST_F(UserDefaultTest, ACorruptFileIsSetAsideAndTheStoreStartsEmpty) {
    const std::string valid = R"({"best": 120, "sound": false})";
    const std::vector<std::string> corruptTexts = {
        "",
        "{",
        valid.substr(0, valid.size() / 2),
        "not json at all",
        "[1, 2, 3]",
        "\"just a string\"",
        valid + " trailing",
        "{\"nan\": nan}",
        std::string("\0\0\0\0", 4),
        // Nesting past the JSON reader's limit makes it throw rather than fail.
        "{\"deep\": " + std::string(5000, '[') + std::string(5000, ']') + "}",
    };
    for (const std::string& text : corruptTexts) {
        SCOPED_TRACE("file: " + text.substr(0, 40));
        testsupport::TempDir own;
        UserDefault::setDataFolder(own.path());
        own.write(UserDefault::kFileName, text);

        LogCapture logged;
        EXPECT_EQ(store().getIntegerForKey("best", 0), 0);
        EXPECT_TRUE(store().getBoolForKey("sound", true));
        ASSERT_EQ(logged.lines.size(), 1u);
        EXPECT_EQ(logged.lines[0].level, eng::LogLevel::Error);
        EXPECT_EQ(logged.lines[0].message.find('\n'), std::string::npos);

        // The unreadable bytes are kept, untouched, under a new name.
        std::vector<std::string> kept;
        for (const auto& entry : fs::directory_iterator(own.path())) {
            kept.push_back(entry.path().filename().string());
        }
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].rfind("UserDefault.json.corrupt-", 0), 0u) << kept[0];
        EXPECT_EQ(readFile(own.file(kept[0])), text);
        EXPECT_NE(logged.lines[0].message.find(kept[0]), std::string::npos);

        // The store works on: the next commit writes a fresh file beside the kept one.
        store().setIntegerForKey("best", 5);
        UserDefault::destroyInstance();
        EXPECT_EQ(store().getIntegerForKey("best", 0), 5);
        EXPECT_EQ(logged.lines.size(), 1u);
        UserDefault::destroyInstance();
    }
}

// What is at the store's path but cannot be read may still be the player's data: it is left
// exactly as it is, the run keeps its values in memory only, and says so in one line.
TEST_F(UserDefaultTest, AStoreThatCannotBeReadIsLeftAloneAndNothingIsSaved) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
        const char* reason; // in the logged line
    };
    const Case cases[] = {
        {"a folder", [](const std::string& path) { fs::create_directory(path); }, "a folder"},
        // Opening a FIFO for reading waits for a writer, forever.
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         "a FIFO"},
        // Reading /dev/zero never ends.
        {"a link to /dev/zero",
         [](const std::string& path) { fs::create_symlink("/dev/zero", path); }, "a device"},
        {"a file larger than a store can be",
         [](const std::string& path) {
             std::ofstream(path) << "{}";
             fs::resize_file(path, UserDefault::kMaxFileBytes + 1);
         },
         "bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir own;
        const std::string path = own.file(UserDefault::kFileName);
        c.make(path);
        ASSERT_FALSE(HasFatalFailure());
        struct stat before;
        ASSERT_EQ(::lstat(path.c_str(), &before), 0);
        UserDefault::setDataFolder(own.path());

        LogCapture logged;
        EXPECT_EQ(store().getIntegerForKey("best", 7), 7);
        store().setIntegerForKey("best", 5);
        UserDefault::commitAndWait();
        EXPECT_EQ(store().getIntegerForKey("best", 0), 5) << "the run goes on in memory";
        ASSERT_EQ(logged.lines.size(), 1u);
        EXPECT_EQ(logged.lines[0].level, eng::LogLevel::Error);
        EXPECT_NE(logged.lines[0].message.find(path), std::string::npos) << logged.lines[0].message;
        EXPECT_NE(logged.lines[0].message.find(c.reason), std::string::npos)
            << logged.lines[0].message;
        EXPECT_NE(logged.lines[0].message.find("nothing will be saved"), std::string::npos);
        const UserDefault::SaveStatus status = UserDefault::getSaveStatus();
        EXPECT_FALSE(status.saving);
        EXPECT_EQ(status.lostCommits, 1u);

        UserDefault::destroyInstance();
        struct stat after;
        ASSERT_EQ(::lstat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << "replaced";
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(own.path())) {
            names.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(names, std::vector<std::string>{UserDefault::kFileName}) << "set aside";
        EXPECT_EQ(logged.lines.size(), 1u) << "said once";
    }
}

// A store that the process may not read (as a player's file restored with the wrong owner):
// left as it is, not moved aside. Root reads everything, so then the store is opened by a child
// that has dropped to another user.
TEST_F(UserDefaultTest, AStoreThatMayNotBeReadIsNotSetAside) {
    constexpr uid_t kNobody = 65534;
    constexpr int kCannotDrop = 77;
    const std::string path = folder.write(UserDefault::kFileName, R"({"best": 300})");
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    const bool asRoot = ::geteuid() == 0;
    if (asRoot) {
        // The folder is the other user's (so it could move the file), the file is not.
        ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
        if (::chown(folder.path().c_str(), kNobody, kNobody) != 0) {
            GTEST_SKIP() << "no other user to hand the folder to here";
        }
    }
    auto open = [&] {
        LogCapture logged;
        UserDefault::setDataFolder(folder.path());
        const int best = store().getIntegerForKey("best", -1);
        store().setIntegerForKey("best", 100);
        UserDefault::destroyInstance();
        const bool ok = best == -1 && logged.lines.size() == 1 &&
                        logged.lines[0].message.find("Permission denied") != std::string::npos &&
                        logged.lines[0].message.find("nothing will be saved") != std::string::npos;
        if (!ok && !logged.lines.empty()) {
            std::fprintf(stderr, "logged: %s\n", logged.lines[0].message.c_str());
        }
        return ok;
    };
    if (asRoot) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
                ::_exit(kCannotDrop);
            }
            ::_exit(open() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotDrop) {
            GTEST_SKIP() << "cannot run as another user here";
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    } else {
        EXPECT_TRUE(open());
    }
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(readFile(path), R"({"best": 300})");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{UserDefault::kFileName});
}

TEST_F(UserDefaultTest, IntegersInARangeReadAsTheNearestValueOfTheRange) {
    folder.write(UserDefault::kFileName, R"({
        "inside": 12, "low": -5, "high": 2147483647, "wide": 99999999999,
        "wideNegative": -99999999999, "huge": 18446744073709551615,
        "real": 12.0, "text": "12", "flag": true
    })");
    const struct {
        const char* key;
        int expected;
    } rows[] = {
        {"inside", 12}, {"low", 0},   {"high", 1000}, {"wide", 1000}, {"wideNegative", 0},
        {"huge", 1000}, {"real", -1}, {"text", -1},   {"flag", -1},   {"absent", -1},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(store().getIntegerInRangeForKey(row.key, -1, 0, 1000), row.expected) << row.key;
    }
    EXPECT_EQ(store().getIntegerInRangeForKey("wide", -1, 0, std::numeric_limits<int>::max()),
              std::numeric_limits<int>::max());
    EXPECT_EQ(store().getIntegerInRangeForKey("huge", 0, -10, -5), -5);
}

TEST_F(UserDefaultTest, ASecondCorruptFileDoesNotReplaceTheFirstCopy) {
    LogCapture logged;
    folder.write(UserDefault::kFileName, "first {");
    store();
    reopen();
    folder.write(UserDefault::kFileName, "second {");
    store();

    std::vector<std::string> contents;
    for (const std::string& path : corruptCopies()) {
        contents.push_back(readFile(path));
    }
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first {", "second {"}));
    EXPECT_EQ(logged.lines.size(), 2u);
}

TEST_F(UserDefaultTest, WritesWaitForTheCommitAndUnchangedValuesWriteNothing) {
    struct stat info;
    store().setIntegerForKey("a", 1);
    store().setStringForKey("b", "x");
    EXPECT_NE(::stat(storePath().c_str(), &info), 0) << "written before the commit";

    UserDefault::commitAndWait();
    ASSERT_EQ(::stat(storePath().c_str(), &info), 0);
    const ino_t firstFile = info.st_ino;

    // A commit replaces the file by a new one (a new inode); no change must mean no commit.
    store().setIntegerForKey("a", 1);
    store().setStringForKey("b", "x");
    UserDefault::commitAndWait();
    ASSERT_EQ(::stat(storePath().c_str(), &info), 0);
    EXPECT_EQ(info.st_ino, firstFile);

    store().setIntegerForKey("a", 2);
    UserDefault::commitAndWait();
    ASSERT_EQ(::stat(storePath().c_str(), &info), 0);
    EXPECT_NE(info.st_ino, firstFile);
    EXPECT_FALSE(fs::exists(storePath() + ".tmp"));
}

TEST_F(UserDefaultTest, TheCommitObserverHearsOfEveryWrittenFileAndNothingElse) {
    // The web page copies the data folder to the browser after each written commit. The writer
    // thread calls it, so each step waits for the writer before looking.
    std::atomic<int> written = 0;
    UserDefault::setCommitObserver([&] { ++written; });
    UserDefault::commitAndWait();
    EXPECT_EQ(written, 0) << "nothing to write";
    store().setIntegerForKey("a", 1);
    store().setIntegerForKey("b", 2);
    UserDefault::commitAndWait();
    EXPECT_EQ(written, 1) << "one commit for the frame's writes";
    store().setIntegerForKey("a", 1);
    UserDefault::commitAndWait();
    EXPECT_EQ(written, 1) << "an unchanged value writes nothing";
    store().setIntegerForKey("a", 3);
    reopen();
    EXPECT_EQ(written, 2) << "closing the store commits too";

    // A commit that fails is not reported as written.
    UserDefault::setDataFolder(folder.write("blocker", "") + "/data");
    LogCapture logged;
    store().setIntegerForKey("x", 1);
    UserDefault::commitAndWait();
    EXPECT_EQ(written, 2);
    UserDefault::setCommitObserver(nullptr);
}

TEST_F(UserDefaultTest, ABurstOfCommitsIsOneWriteOfTheLastSnapshot) {
    // A move makes several commits in a few frames; one write of the newest takes them all.
    // The window is made longer than any test, so that only the wait ends it.
    UserDefault::destroyInstance();
    UserDefault::setCommitWindow(std::chrono::hours(1));
    std::atomic<int> written = 0;
    UserDefault::setCommitObserver([&] { ++written; });
    for (int n = 1; n <= 8; ++n) {
        store().setIntegerForKey("n", n);
        UserDefault::commitPending();
    }
    EXPECT_EQ(written, 0);
    EXPECT_FALSE(fs::exists(storePath())) << "written inside the window";
    UserDefault::commitAndWait();
    EXPECT_EQ(written, 1);
    Json::Value values;
    std::string error;
    ASSERT_TRUE(eng::storefile::parse(readFile(storePath()), values, error)) << error;
    EXPECT_EQ(values["n"].asInt(), 8);
    UserDefault::setCommitObserver(nullptr);
}

TEST_F(UserDefaultTest, TheFileIsReadableByItsOwnerOnlyWhateverTheUmask) {
    // Also an older file that others could read: the commit replaces it by an owner-only one.
    folder.write(UserDefault::kFileName, "{}");
    ::chmod(storePath().c_str(), 0644);
    for (const mode_t mask : {mode_t(0), mode_t(022), mode_t(077)}) {
        SCOPED_TRACE(mask);
        const mode_t old = ::umask(mask);
        store().setIntegerForKey("n", static_cast<int>(mask) + 1);
        UserDefault::commitAndWait();
        ::umask(old);
        struct stat info;
        ASSERT_EQ(::stat(storePath().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0600u);
    }
}

TEST_F(UserDefaultTest, ATempFileLeftByACrashIsIgnoredAndRemoved) {
    folder.write(UserDefault::kFileName, R"({"best": 77})");
    folder.write(std::string(UserDefault::kFileName) + ".tmp", R"({"best": 7)");
    LogCapture logged;
    EXPECT_EQ(store().getIntegerForKey("best", 0), 77);
    EXPECT_FALSE(fs::exists(storePath() + ".tmp"));
    EXPECT_TRUE(logged.lines.empty());
}

TEST_F(UserDefaultTest, AMissingDataFolderIsCreated) {
    const std::string nested = folder.file("a/b/c");
    UserDefault::setDataFolder(nested);
    store().setBoolForKey("made", true);
    reopen();
    EXPECT_TRUE(store().getBoolForKey("made", false));
    EXPECT_TRUE(fs::exists(nested + "/" + UserDefault::kFileName));
}

TEST_F(UserDefaultTest, AFailedCommitIsLoggedOnceCountedAndRetriedLater) {
    // A plain file where the data folder should be: every commit fails.
    const std::string blocker = folder.write("blocker", "");
    UserDefault::setDataFolder(blocker + "/data");
    LogCapture logged;
    for (int frame = 0; frame < 5; ++frame) {
        store().setIntegerForKey("x", frame < 3 ? frame + 1 : 3);
        UserDefault::commitAndWait();
    }
    ASSERT_EQ(logged.lines.size(), 1u) << logged.lines[1].message;
    // Three frames changed something; the frames that changed nothing committed nothing.
    UserDefault::SaveStatus status = UserDefault::getSaveStatus();
    EXPECT_TRUE(status.saving);
    EXPECT_EQ(status.lostCommits, 3u);
    EXPECT_NE(status.problem.find(blocker), std::string::npos) << status.problem;

    // Once the folder can be made, the pending value reaches the disk and nothing is lost.
    fs::remove(blocker);
    UserDefault::commitAndWait();
    EXPECT_EQ(logged.lines.size(), 1u);
    EXPECT_TRUE(fs::exists(blocker + "/data/" + UserDefault::kFileName));
    status = UserDefault::getSaveStatus();
    EXPECT_EQ(status.lostCommits, 0u);
    EXPECT_EQ(status.problem, "");
    reopen();
    EXPECT_EQ(store().getIntegerForKey("x", 0), 3);
}

TEST_F(UserDefaultTest, ChangingTheDataFolderCommitsAndSwitchesStores) {
    testsupport::TempDir other;
    store().setIntegerForKey("where", 1);
    UserDefault::setDataFolder(other.path());
    EXPECT_EQ(store().getIntegerForKey("where", 0), 0);
    store().setIntegerForKey("where", 2);
    UserDefault::setDataFolder(folder.path());
    EXPECT_EQ(store().getIntegerForKey("where", 0), 1);
}

// The store writes into the folder it was opened on: renamed, it follows the folder; removed,
// its commits fail (and say so) instead of making a new folder at the old path, where another
// copy of the program may be keeping its own saves.
TEST_F(UserDefaultTest, AFolderRenamedOrRemovedUnderTheStoreIsNeverMadeAgain) {
    for (const bool renamed : {true, false}) {
        SCOPED_TRACE(renamed ? "renamed" : "removed");
        testsupport::TempDir top;
        const std::string data = top.file("data");
        const std::string moved = top.file("moved");
        fs::create_directory(data);
        UserDefault::setDataFolder(data);
        store().setIntegerForKey("best", 1);
        UserDefault::commitAndWait();
        if (renamed)
            fs::rename(data, moved);
        else
            fs::remove_all(data);
        LogCapture logged;
        store().setIntegerForKey("best", 2);
        UserDefault::commitAndWait();
        EXPECT_FALSE(fs::exists(data));
        const UserDefault::SaveStatus status = UserDefault::getSaveStatus();
        if (renamed) {
            EXPECT_EQ(status.lostCommits, 0u) << status.problem;
            EXPECT_NE(readFile(moved + "/" + UserDefault::kFileName).find("\"best\" : 2"),
                      std::string::npos);
        } else {
            EXPECT_EQ(status.lostCommits, 1u);
            EXPECT_EQ(logged.lines.size(), 1u);
        }
        UserDefault::destroyInstance();
        UserDefault::setDataFolder(folder.path());
    }
}

} // namespace
