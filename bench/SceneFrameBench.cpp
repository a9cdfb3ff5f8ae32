// Frame cost of the real play scenes in the headless program: a piece dragged over a busy board
// (the placement test and the highlight on every move) and the frames of a many-line clear.
#include "app/SceneManager.h"
#include "bench/BoardFixtures.h"
#include "data/UserData.h"
#include "engine/store/UserDefault.h"
#include "rules/GameRecord.h"
#include "tests/support/AutoPlayer.h"
#include "tests/support/PlayLaunch.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

using benchboards::Kind;
using testsupport::AutoPlayer;
using testsupport::PlayBoard;
using testsupport::PlayScene;

// The real application on a data folder that holds a game in progress on the clear board, with
// the single piece in slot 0, entered from the menu as a player would.
class PlayBench {
public:
    explicit PlayBench(Kind kind) : kind(kind) {
        eng::UserDefault::setDataFolder(data.path());
        writeGame();
        UserData::destroyInstance();
        eng::UserDefault::destroyInstance();
        testsupport::PlayLaunchOptions options;
        options.dataDir = data.path();
        run = std::make_unique<testsupport::PlayLaunch>(options);
        player = std::make_unique<AutoPlayer>(run->harness());
        if (!run->openMode(board()) || player->waitUntilReady() != AutoPlayer::Outcome::Placed) {
            throw std::runtime_error("the play scene did not start");
        }
    }
    ~PlayBench() { run.reset(); }

    PlayBoard board() const { return kind == Kind::Square ? PlayBoard::Square : PlayBoard::Hex; }
    const char* name() const { return testsupport::getGameName(board()); }

    // The saved game the benchmarks start from, written through the store as the game would.
    void writeGame() {
        const game::BoardRules& rules = benchboards::rulesOf(kind);
        const game::Board clearBoard = benchboards::makeClearBoard(kind);
        std::vector<game::BoardRecordCell> cells;
        for (const hexPosition& cell : rules.geometry->cells) {
            if (clearBoard.isOccupied(cell.row, cell.col)) {
                cells.push_back({cell.row, cell.col, clearBoard.getColorType(cell.row, cell.col)});
            }
        }
        UserData* store = UserData::sharedUserData();
        store->setPlayTime(name(), 1);
        store->setGameOver(name(), false);
        store->saveBoardInfo(name(), game::makeBoardRecord(cells));
        store->saveShapeInfo(
            name(), game::makeTrayRecord({{rules.singleShapeType, 3, 0}, {1, 4, 1}, {2, 5, 2}}));
        store->saveCurrentScore(name(), 1200);
    }

    // Back to the saved game, through a restart of the mode that resumes it.
    void restart() {
        writeGame();
        if (kind == Kind::Square) {
            SceneManager::startGame1010(true);
        } else {
            SceneManager::startGameHex(true);
        }
        run->harness().advance(0.5);
        player->waitUntilReady();
    }

    PlayScene scene() const { return *PlayScene::find(run->harness()); }

    Kind kind;
    testsupport::TempDir data;
    std::unique_ptr<testsupport::PlayLaunch> run;
    std::unique_ptr<AutoPlayer> player;
};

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
