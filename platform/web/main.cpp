// The web page's program. The page turns its URL's query into the flags every host takes
// (?lang=zh&seed=7&video=instant&ads=none) and its canvas size into --size.
#include "platform/session/HostOptions.h"
#include "platform/web/WebHost.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    session::HostOptions options;
    std::string error;
    if (!session::parseHostOptions(std::vector<std::string>(argv + 1, argv + argc), options,
                                   error)) {
        std::fprintf(stderr, "[Host] error: %s\n", error.c_str());
        emscripten_force_exit(2);
    }
    // The page shows a failure through the exit code; a running game keeps the page alive
    // after main returns.
    if (web::startWeb(options) != 0)
        emscripten_force_exit(1);
    return 0;
}
