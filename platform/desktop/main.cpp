// The desktop program `tilmoran`: the stand-in for the Android host.
#include "engine/base/Version.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/DesktopOptions.h"

#include <cstdio>
#include <string>
#include <vector>

// Turns the command line into options, then answers help and version itself or lets runDesktop()
// decide the exit code.
int main(int argc, char** argv) {
    desktop::DesktopOptions options;
    std::string error;
    // A bad option goes to stderr with code 2; help asked for goes to stdout with 0.
    if (!desktop::parseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "tilmoran: %s\nTry 'tilmoran --help'.\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(desktop::usageText(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("tilmoran %s\n", eng::getEngineVersion());
        return 0;
    }
    return desktop::runDesktop(options);
}
