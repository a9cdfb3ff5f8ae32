// Frame cost of the OpenGL ES backend under Mesa (llvmpipe, off-screen EGL context) beside SDL's
// software renderer, for the same frames: every third frame of a clear wave redrawn from scratch
// by each (the median of three redraws), the mean over the clear; the median and range of that
// mean over several launches.
// Prints table rows; judges nothing.
#include "bench/PlayBench.h"
#include "engine/backends/gles/GlesRenderer.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/director/Director.h"
#include "engine/pictures/PictureFiles.h"
#include "tests/engine/backends/EglContext.h"
#include "tests/support/AppHarness.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using benchboards::Kind;
using benchboards::PlayBench;
using Clock = std::chrono::steady_clock;

enum class Backend { Gles, Software };

// The mean cost of a redrawn frame over one clear, in milliseconds; negative when it failed.
double measureClear(Kind kind, Backend backend, int width, int height,
                    glestest::EglContext& context) {
    eng::gles::GlesRenderer* gles = nullptr;
    eng::sdl::SdlRenderer* software = nullptr;
    bool ready = true;
    testsupport::HarnessHooks::addSetup([&](testsupport::AppHarness&) {
        if (backend == Backend::Gles) {
            auto renderer =
                std::make_unique<eng::gles::GlesRenderer>(eng::pictures::decodePictureFile);
            renderer->setSurfaceSize(width, height);
            ready = renderer->onContextCreated();
            gles = renderer.get();
            eng::Director::getInstance()->setRenderer(std::move(renderer));
        } else {
            auto renderer = eng::sdl::SdlRenderer::createSoftware(width, height);
            ready = renderer != nullptr;
            software = renderer.get();
            eng::Director::getInstance()->setRenderer(std::move(renderer));
        }
    });
    double total = 0;
    int measured = 0;
    bool ended = false;
    if (!context.create(width, height)) {
        std::fprintf(stderr, "no EGL context: %s\n", context.getError().c_str());
        testsupport::HarnessHooks::clear();
        return -1;
    }
    {
        PlayBench bench(kind, true, width, height);
        eng::Director* director = eng::Director::getInstance();
        int n = 0;
        ended =
            ready && playClear(bench, [&](auto step) {
                step();
                if (n++ % 3 != 0)
                    return;
                // The median of three redraws: the frame's drawing, without the first
                // meeting of a glyph or a picture that the first draw of it pays for.
                std::vector<double> costs;
                for (int i = 0; i < 3; ++i) {
                    if (gles) {
                        gles->setRedrawNeeded();
                        glFinish();
                    } else {
                        software->setRedrawNeeded();
                    }
                    const auto start = Clock::now();
                    director->drawScene();
                    // GL draws when it likes; the frame is done when its pixels are.
                    if (gles)
                        glFinish();
                    costs.push_back(
                        std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                }
                std::sort(costs.begin(), costs.end());
                total += costs[1];
                ++measured;
            });
    }
    testsupport::HarnessHooks::clear();
    context.destroy();
    return ended && measured > 0 ? total / measured : -1;
}

std::string summary(std::vector<double> runs) {
    std::sort(runs.begin(), runs.end());
    char text[96];
    std::snprintf(text, sizeof text, "%.2f ms (%.2f-%.2f)", runs[runs.size() / 2], runs.front(),
                  runs.back());
    return text;
}

} // namespace

int main(int argc, char** argv) {
    int runs = 5;
    std::vector<std::pair<int, int>> sizes = {{270, 480}, {1080, 1920}};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--small") {
            sizes = {{270, 480}};
        } else {
            std::fprintf(stderr, "usage: %s [--runs N] [--small]\n", argv[0]);
            return 2;
        }
    }
    glestest::EglContext context;
    for (Kind kind : {Kind::Square, Kind::Hex}) {
        for (auto [width, height] : sizes) {
            std::vector<double> gles, software;
            for (int r = 0; r < runs; ++r) {
                gles.push_back(measureClear(kind, Backend::Gles, width, height, context));
                software.push_back(measureClear(kind, Backend::Software, width, height, context));
            }
            if (*std::min_element(gles.begin(), gles.end()) < 0 ||
                *std::min_element(software.begin(), software.end()) < 0) {
                std::printf("| %s clear, %dx%d | - | the clear could not be measured |\n",
                            kind == Kind::Square ? "square" : "hex", width, height);
                return 1;
            }
            std::printf("| frame cost, %s clear, %dx%d | every third frame of a clear redrawn, "
                        "median of 3, mean over the clear; "
                        "median (range) of %d launches | GLES (Mesa llvmpipe) %s | SDL software "
                        "%s |\n",
                        kind == Kind::Square ? "square" : "hex", width, height, runs,
                        summary(gles).c_str(), summary(software).c_str());
            std::fflush(stdout);
        }
    }
    return 0;
}
