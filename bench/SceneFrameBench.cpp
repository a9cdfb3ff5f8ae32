// Frame cost of the real play scenes in the headless program: a piece dragged over a busy board
// (the placement test and the highlight on every move) and the frames of a many-line clear.
#include "bench/PlayBench.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

using benchboards::Kind;
using benchboards::PlayBench;

// One frame with one finger move: the piece follows, the placement is asked and the board's
// highlight is set or cleared. The finger sweeps back and forth over the board.
void BM_PlaySceneDragFrame(benchmark::State& state, Kind kind) {
    PlayBench bench(kind);
    bench.player->pickUp(1);
    bench.player->moveToward(benchboards::getMiddleCell(kind), 0.5f);
    const eng::Vec2 start = bench.player->getTouchLocation();
    testsupport::AppHarness& harness = bench.run->harness();
    int i = 0;
    for (auto _ : state) {
        const float dx = float((i++ % 200) - 100) * 4.0f;
        harness.touchMove(start + eng::Vec2(dx, dx * 0.5f));
        harness.step();
    }
    bench.player->release();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_PlaySceneDragFrame, square, Kind::Square);
BENCHMARK_CAPTURE(BM_PlaySceneDragFrame, hex, Kind::Hex);

// Frames while the lines through the middle cell burst cell by cell, with their particles and
// points labels; each time the clear ends the saved game is entered again, outside the timing.
void BM_PlaySceneClearFrame(benchmark::State& state, Kind kind) {
    PlayBench bench(kind);
    testsupport::AppHarness& harness = bench.run->harness();
    const game::BoardRules& rules = benchboards::rulesOf(kind);
    const hexPosition middle = benchboards::getMiddleCell(kind);
    auto startClear = [&] {
        bench.player->pickUp(0);
        bench.player->moveToward(middle);
        bench.player->release();
        harness.advance(rules.matchLineDelay + testsupport::AppHarness::FRAME);
    };
    startClear();
    if (!bench.scene().isClearRunning()) {
        state.SkipWithError("the drop did not start a clear");
        return;
    }
    int clears = 1;
    for (auto _ : state) {
        if (!bench.scene().isClearRunning()) {
            state.PauseTiming();
            bench.restart();
            startClear();
            ++clears;
            state.ResumeTiming();
        }
        harness.step();
    }
    state.counters["clears"] = clears;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_PlaySceneClearFrame, square, Kind::Square);
BENCHMARK_CAPTURE(BM_PlaySceneClearFrame, hex, Kind::Hex);

} // namespace

BENCHMARK_MAIN();
