// The in-process figures of bench/report, one table row each: the frames of a clear wave, the
// engine's drawing against the same triangles sent straight to SDL, and the automatic player's
// pace. With --prepare DIR it writes instead the saved games and touch lines that the report's
// windowed runs play (a still game to idle in, a drop that clears several lines).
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
#include <numeric>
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

// Every frame from the drop to the last effect's end, over several clears (the first of the
// run included: its glyphs and descriptions are new), with the best score beaten at each burst.
void measureWave(Kind kind) {
    PlayBench bench(kind, true);
    std::vector<double> frames, cpu;
    std::size_t firstClearFrames = 0;
    for (int clear = 0; clear < 6; ++clear) {
        if (clear == 1)
            firstClearFrames = frames.size();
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
    auto mean = [](const std::vector<double>& v) {
        return std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
    };
    auto worst = [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); };
    row(std::string("frame cost of a ") + kindName(kind) +
            " clear wave (points labels, score, best)",
        "headless harness, each frame from the drop until the last label and puff are gone, "
        "6 clears; wall time (main-thread CPU time)",
        "mean <= 0.15 ms, worst <= 0.5 ms",
        format("mean %.3f ms (%.3f), ", mean(frames), mean(cpu)) +
            format("worst %.3f ms (%.3f); ", worst(frames), worst(cpu)) +
            format("worst after the first clear %.3f ms (%.3f)",
                   worst({frames.begin() + long(firstClearFrames), frames.end()}),
                   worst({cpu.begin() + long(firstClearFrames), cpu.end()})));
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

// Engine frames drawn into SDL's software renderer, each against its own triangles sent
// straight to SDL: the median of five of each per frame, summed over the frames of a clear.
void measureEngineAgainstRaw(Kind kind, int width, int height) {
    eng::sdl::SdlRenderer* software = nullptr;
    testsupport::HarnessHooks::addSetup([&](testsupport::AppHarness&) {
        auto renderer = eng::sdl::SdlRenderer::createSoftware(width, height);
        software = renderer.get();
        eng::Director::getInstance()->setRenderer(std::move(renderer));
    });
    double engine = 0, raw = 0;
    int measured = 0;
    {
        PlayBench bench(kind, true, width, height);
        eng::Director* director = eng::Director::getInstance();
        auto median = [](std::vector<double> v) {
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        int n = 0;
        playClear(bench, [&](auto step) {
            step();
            if (n++ % 3 != 0)
                return;
            std::vector<double> e, s;
            for (int i = 0; i < 5; ++i) {
                software->setRedrawNeeded();
                const auto start = Clock::now();
                director->drawScene();
                e.push_back(millisecondsSince(start));
                s.push_back(drawRaw(*software));
            }
            engine += median(e);
            raw += median(s);
            ++measured;
        });
    }
    testsupport::HarnessHooks::clear();
    row(std::string("engine / raw SDL_RenderGeometry, ") + kindName(kind) + " clear, " +
            std::to_string(width) + "x" + std::to_string(height),
        "SDL software renderer; each frame drawn by the engine and its own triangles sent "
        "straight to SDL, median of 5 each",
        "<= 1.10",
        measured == 0
            ? std::string("no frames")
            : format("%.2f", engine / raw) + format(" (engine %.2f ms, raw %.2f ms a frame)",
                                                    engine / measured, raw / measured));
}

// Moves a second of the hasty automatic player from a first launch (the tutorial included),
// restarting from the game-over dialog when a game ends.
void measureMoves() {
    testsupport::PlayLaunch run;
    if (!run.openMode(testsupport::PlayBoard::Square)) {
        row("moves per second of the automatic player", "-", "-", "no play scene");
        return;
    }
    testsupport::AutoPlayer player(run.harness(), 3, testsupport::AutoPlayer::Pace::Hasty);
    int moves = 0;
    const auto start = Clock::now();
    const double cpuStart = threadCpuMilliseconds();
    while (millisecondsSince(start) < 3000) {
        if (player.waitUntilReady() == testsupport::AutoPlayer::Outcome::GameOver) {
            player.restartFromGameOver();
            run.harness().advance(0.5);
            continue;
        }
        const auto report = player.playMove();
        if (report.outcome == testsupport::AutoPlayer::Outcome::Placed)
            ++moves;
        else if (report.outcome == testsupport::AutoPlayer::Outcome::GameOver)
            player.restartFromGameOver();
    }
    const double seconds = millisecondsSince(start) / 1000;
    const double cpuSeconds = (threadCpuMilliseconds() - cpuStart) / 1000;
    row("moves per second of the automatic player",
        "headless harness, hasty pace, 3 s of wall time; moves per wall second (per second of "
        "main-thread CPU)",
        ">= 500",
        format("%.0f (%.0f), ", double(moves) / seconds, double(moves) / cpuSeconds) +
            std::to_string(moves) + " moves");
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
    // Without arguments every row; otherwise the rows named: wave, ratio, moves.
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
        if (a != "wave" && a != "ratio" && a != "moves") {
            std::fprintf(stderr, "usage: bench_figures [wave] [ratio] [moves] | --prepare DIR\n");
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
    if (wanted("moves"))
        measureMoves();
    return 0;
}
