// The in-process figures of bench/report, one table row each: the frames of a clear wave (the
// engine's CPU side, nothing drawn) and whole engine frames against the same triangles sent
// straight to SDL. With --prepare DIR it writes instead the saved games and touch lines that the
// report's windowed runs play (a still game to idle in, a drop that clears several lines).
#include "bench/PlayBench.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/director/Director.h"
#include "tests/support/AppHarness.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using benchboards::Kind;
using benchboards::PlayBench;
using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// CPU time of the calling (main) thread: what a frame costs without the waits on the disk
// that the store's commits still make on it.
double threadCpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

const char* kindName(Kind kind) {
    return kind == Kind::Square ? "square" : "hex";
}

void row(const std::string& figure, const std::string& method, const std::string& target,
         const std::string& measured) {
    std::printf("| %s | %s | %s | %s |\n", figure.c_str(), method.c_str(), target.c_str(),
                measured.c_str());
    std::fflush(stdout);
}

std::string format(const char* pattern, double a, double b = 0) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

// The median and the range of some figures, as the table gives every timed one.
struct Spread {
    double median = 0, low = 0, high = 0;
    std::size_t count = 0;
};

Spread spreadOf(std::vector<double> v) {
    Spread s;
    if (v.empty())
        return s;
    std::sort(v.begin(), v.end());
    s.median = v[v.size() / 2];
    s.low = v.front();
    s.high = v.back();
    s.count = v.size();
    return s;
}

std::string describe(const Spread& s, const char* unit, int decimals) {
    char text[160];
    std::snprintf(text, sizeof text, "%.*f%s (range %.*f-%.*f)", decimals, s.median, unit, decimals,
                  s.low, decimals, s.high);
    return text;
}

// Every frame from the drop to the last effect's end, over several clears (the first of the
// run included: its glyphs and descriptions are new), with the best score beaten at each burst.
void measureWave(Kind kind) {
    PlayBench bench(kind, true);
    std::vector<double> frames, cpu;
    constexpr int kClears = 6;
    for (int clear = 0; clear < kClears; ++clear) {
        if (clear > 0)
            bench.restart();
        const bool ended = playClear(bench, [&](auto step) {
            const auto start = Clock::now();
            const double cpuStart = threadCpuMilliseconds();
            step();
            frames.push_back(millisecondsSince(start));
            cpu.push_back(threadCpuMilliseconds() - cpuStart);
        });
        if (!ended) {
            row(std::string(kindName(kind)) + " clear wave", "-", "-", "the clear did not end");
            return;
        }
    }
    const Spread wall = spreadOf(frames);
    row(std::string("clear-wave frame, ") + kindName(kind) +
            ", engine CPU only, nothing drawn (headless)",
        "headless harness (no picture decoded, nothing batched or rasterised), every frame from "
        "the drop until the last label and puff are gone, " +
            std::to_string(kClears) + " clears; wall time, median (range) over frames",
        "median <= 0.15 ms, worst <= 0.5 ms",
        describe(wall, " ms", 3) + format(", worst %.3f ms, ", wall.high) +
            std::to_string(wall.count) + " frames; main-thread CPU " +
            describe(spreadOf(cpu), " ms", 3));
}

// The triangles of the frame just drawn, sent to SDL directly: clear, one call per run, present.
double drawRaw(eng::sdl::SdlRenderer& renderer) {
    const auto batches = renderer.getShownFrame();
    SDL_Renderer* r = renderer.getSdlRenderer();
    const auto start = Clock::now();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const auto& b : batches) {
        if (b.texture)
            SDL_SetTextureBlendMode(b.texture, SDL_BlendMode(b.blendMode));
        else
            SDL_SetRenderDrawBlendMode(r, SDL_BlendMode(b.blendMode));
        SDL_RenderGeometry(r, b.texture, reinterpret_cast<const SDL_Vertex*>(b.vertices),
                           b.vertexCount, b.indices, b.indexCount);
    }
    SDL_RenderPresent(r);
    return millisecondsSince(start);
}

// Whole frames of a clear drawn into SDL's software renderer: the engine's frame (actions,
// updates, label and glyph work, batching, submission, the raster and the present) against the
// same frame's triangles sent straight to SDL, one right after the other, frame by frame. A
// frame the engine found unchanged (and so did not draw) is left out of both sides.
void measureEngineAgainstRaw(Kind kind, int width, int height) {
    eng::sdl::SdlRenderer* software = nullptr;
    testsupport::HarnessHooks::addSetup([&](testsupport::AppHarness&) {
        auto renderer = eng::sdl::SdlRenderer::createSoftware(width, height);
        software = renderer.get();
        eng::Director::getInstance()->setRenderer(std::move(renderer));
    });
    constexpr int kClears = 5;
    std::vector<double> ratios, engineFrames, rawFrames;
    {
        PlayBench bench(kind, true, width, height);
        for (int clear = 0; clear < kClears; ++clear) {
            if (clear > 0)
                bench.restart();
            double engine = 0, raw = 0;
            playClear(bench, [&](auto step) {
                const std::size_t presented = software->getPresentedFrames();
                const auto start = Clock::now();
                step();
                const double e = millisecondsSince(start);
                if (software->getPresentedFrames() == presented)
                    return;
                const double r = drawRaw(*software);
                engine += e;
                raw += r;
                engineFrames.push_back(e);
                rawFrames.push_back(r);
            });
            if (raw > 0)
                ratios.push_back(engine / raw);
        }
    }
    testsupport::HarnessHooks::clear();
    const Spread ratio = spreadOf(ratios);
    row(std::string("engine / raw SDL_RenderGeometry, whole frames, ") + kindName(kind) +
            " clear, " + std::to_string(width) + "x" + std::to_string(height),
        "SDL software renderer, one process; each frame of a clear timed whole (update, labels, "
        "batching, submission, raster, present), then its triangles sent straight to SDL; "
        "sum over a clear, median (range) of " +
            std::to_string(kClears) + " clears",
        "<= 1.10",
        ratios.empty()
            ? std::string("no frames")
            : format("%.3f", ratio.median) + format(" (range %.3f-%.3f); ", ratio.low, ratio.high) +
                  "a frame: engine " + describe(spreadOf(engineFrames), " ms", 2) + ", raw " +
                  describe(spreadOf(rawFrames), " ms", 2));
}

// The touch lines that drop the single piece of the saved clear game on the middle cell, found
// by doing it once in the headless harness; empty when that drop does not clear.
std::string findDrop(Kind kind) {
    PlayBench bench(kind, true);
    bench.player->pickUp(0);
    const eng::Vec2 from = bench.player->getTouchLocation();
    bench.player->moveToward(benchboards::getMiddleCell(kind));
    const eng::Vec2 to = bench.player->getTouchLocation();
    bench.player->release();
    bench.run->harness().advance(1.0);
    if (bench.scene().getScore() <= 1200)
        return "";
    char text[256];
    std::snprintf(text, sizeof text,
                  "down %.1f %.1f\nwait 0.1\nmove %.1f %.1f\nwait 0.05\nmove %.1f %.1f\n"
                  "wait 0.05\nup %.1f %.1f\n",
                  from.x, from.y, (from.x + to.x) / 2, (from.y + to.y) / 2, to.x, to.y, to.x, to.y);
    return text;
}

// Into root: data/, a store with both saved clear games (no tutorial left, the best score
// below the score), and square-drop.txt, hex-drop.txt with the touch lines of their drops.
bool prepare(const std::filesystem::path& root) {
    std::filesystem::create_directories(root / "data");
    for (Kind kind : {Kind::Square, Kind::Hex}) {
        const std::string drop = findDrop(kind);
        if (drop.empty()) {
            std::fprintf(stderr, "bench_figures: the %s drop did not clear\n", kindName(kind));
            return false;
        }
        std::ofstream(root / (std::string(kindName(kind)) + "-drop.txt")) << drop;
    }
    eng::UserDefault::setDataFolder((root / "data").string());
    PlayBench::writeGameTo(Kind::Square, true);
    PlayBench::writeGameTo(Kind::Hex, true);
    eng::UserDefault::commitPending();
    UserData::destroyInstance();
    eng::UserDefault::destroyInstance();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--prepare")
        return prepare(argv[2]) ? 0 : 1;
    // Without arguments every row; otherwise the rows named: wave, ratio.
    auto wanted = [&](const char* name) {
        if (argc == 1)
            return true;
        for (int i = 1; i < argc; ++i) {
            if (std::string(argv[i]) == name)
                return true;
        }
        return false;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a != "wave" && a != "ratio") {
            std::fprintf(stderr, "usage: bench_figures [wave] [ratio] | --prepare DIR\n");
            return 2;
        }
    }
    if (wanted("wave")) {
        measureWave(Kind::Square);
        measureWave(Kind::Hex);
    }
    if (wanted("ratio")) {
        measureEngineAgainstRaw(Kind::Square, 270, 480);
        measureEngineAgainstRaw(Kind::Square, 1080, 1920);
        measureEngineAgainstRaw(Kind::Hex, 270, 480);
        measureEngineAgainstRaw(Kind::Hex, 1080, 1920);
    }
    return 0;
}
