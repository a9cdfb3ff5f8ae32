// Runs the tilmoran executable (or any command) and collects its exit code and output.
#pragma once

#include "tests/support/AppHarness.h"

#include <filesystem>
#include <string>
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

// Searches PATH; empty when absent.
std::string findOnPath(const std::string& name);

int countOccurrences(const std::string& haystack, const std::string& needle);

// One temporary folder for every test of the tree.
using testsupport::TempDir;

} // namespace desktoptest
