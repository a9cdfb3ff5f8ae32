// Runs the tilmoran executable (or any command) and collects its exit code and output.
#pragma once

#include "tests/support/AppHarness.h"

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace desktoptest {

struct RunResult {
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

// Runs the program with the arguments (no shell), with extra environment entries
// ("NAME=value"); wrapper names a program to run it under (xvfb-run), or is empty.
RunResult runProgram(const std::vector<std::string>& args,
                     const std::vector<std::string>& environment = {},
                     const std::vector<std::string>& wrapper = {});

// Starts the program with the arguments (no shell) and its output thrown away; the caller ends
// and reaps it (waitForExit).
pid_t startProgram(const std::vector<std::string>& args);

// Waits up to `seconds` for the process to end and returns its exit code (128 + the signal
// when a signal ended it); past the limit it is killed and -1 is returned, so a program that
// hangs fails its test instead of holding up the suite.
int waitForExit(pid_t pid, double seconds);

// The lines of the output that contain needle.
std::vector<std::string> linesWith(const std::string& output, const std::string& needle);

// Searches PATH; empty when absent.
std::string findOnPath(const std::string& name);

int countOccurrences(const std::string& haystack, const std::string& needle);

// One temporary folder for every test of the tree.
using testsupport::TempDir;

} // namespace desktoptest
