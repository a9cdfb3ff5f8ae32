// The files the program writes besides the store (a recording, a frame log): a path that is
// not a regular file is refused at once instead of hanging the program or swallowing the
// output, and a recording the disk could not take ends the run with the status that says
// something was not saved.
#include "tests/desktop/ProgramRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace desktoptest {
namespace {

const std::string kProgram = TILMORAN_EXE;
constexpr int kExitNotSaved = 3;

TEST(OutputFiles, APathThatIsNotARegularFileIsRefusedInOneLineWithoutWaiting) {
    struct Case {
        const char* name;
        const char* flag;
        bool fifo; // else the path is used as it is
        std::string path;
    };
    TempDir dir;
    const Case cases[] = {
        {"a recording onto a FIFO", "--record", true, dir.file("record.fifo")},
        {"a frame log onto a FIFO", "--frame-log", true, dir.file("frames.fifo")},
        {"a sound log onto a FIFO", "--sound-log", true, dir.file("sounds.fifo")},
        {"a recording onto a full device", "--record", false, "/dev/full"},
        {"a screenshot onto a FIFO", "shot", true, dir.file("fifo.png")},
    };
    const std::string script = dir.write("menu.txt", "wait 0.3\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fifo) {
            ASSERT_EQ(::mkfifo(c.path.c_str(), 0600), 0);
        }
        // A FIFO nobody reads would have held the program before its first frame.
        std::vector<std::string> args{kProgram, "--headless", "--data", dir.file("data")};
        if (std::string(c.flag) == "shot") {
            // A script's screenshot: the script names the file.
            const std::string shot = dir.write("shot.txt", "wait 0.3\nshot " + c.path + "\n");
            args.insert(args.end(), {"--input", shot});
        } else {
            args.insert(args.end(), {"--input", script, c.flag, c.path});
        }
        const RunResult r = runProgram(args, {}, {findOnPath("timeout"), "-k", "5", "30"});
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_EQ(linesWith(r.output, "tilmoran: ").size(), 1u) << r.output;
        const std::vector<std::string> lines = linesWith(r.output, "not a regular file");
        ASSERT_EQ(lines.size(), 1u) << r.output;
        EXPECT_NE(lines[0].find(c.path), std::string::npos) << lines[0];
    }
}

// A file-size limit stands in for a disk that fills up during the session: the writes of the
// recording fail from some point on (the store, a few hundred bytes, still fits).
TEST(OutputFiles, ARecordingCutShortByAFullDiskEndsTheRunWithStatusThreeAndTheReason) {
    TempDir dir;
    const std::string recording = dir.file("session.txt");
    const std::string limited = "ulimit -f 40; trap '' XFSZ; exec \"$0\" \"$@\"";
    const RunResult r =
        runProgram({kProgram, "--headless", "--autoplay", "300", "--seed", "2", "--ads", "none",
                    "--video", "instant", "--data", dir.file("data"), "--record", recording},
                   {}, {findOnPath("timeout"), "-k", "5", "60", "/bin/sh", "-c", limited});
    EXPECT_EQ(r.exitCode, kExitNotSaved) << r.output;
    const std::vector<std::string> lines = linesWith(r.output, "cut short");
    ASSERT_EQ(lines.size(), 1u) << r.output;
    EXPECT_NE(lines[0].find(recording), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("File too large"), std::string::npos) << lines[0];
    EXPECT_EQ(linesWith(r.output, "tilmoran: \n").size(), 0u) << r.output;
    EXPECT_GT(std::filesystem::file_size(recording), 0u);
}

} // namespace
} // namespace desktoptest
