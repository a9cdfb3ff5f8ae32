// The web page's program. The page turns its URL's query into the desktop program's flags
// (?lang=zh&seed=7&video=instant&ads=none) and its canvas size into --size.
#include "platform/desktop/DesktopOptions.h"
#include "platform/web/WebHost.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    desktop::DesktopOptions options;
    std::string error;
    if (!desktop::parseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "[Host] error: %s\n", error.c_str());
        emscripten_force_exit(2);
    }
    // The page shows a failure through the exit code; a running game keeps the page alive
    // after main returns.
    if (web::startWeb(options) != 0)
        emscripten_force_exit(1);
    return 0;
}
