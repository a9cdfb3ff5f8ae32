// Cost of the rules the scenes ask on every move and every touch move: placement, the clear plan
// and its schedule, the fit test over the tray, and the saved records, on both boards.
#include "bench/BoardFixtures.h"
#include "rules/Fit.h"
#include "rules/GameRecord.h"
#include "rules/LineClear.h"
#include "rules/Placement.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using benchboards::Kind;
using benchboards::rulesOf;

// A drag sweeps the anchor across the whole board, so each call meets a different cell.
void BM_FindPlacement(benchmark::State& state, Kind kind) {
    const game::BoardRules& rules = rulesOf(kind);
    const game::Board board = benchboards::makeBusyBoard(kind, 50);
    const game::ShapeCells piece = rules.catalogue->getCells(kind == Kind::Square ? 13 : 8);
    const auto& cells = rules.geometry->cells;
    std::size_t i = 0;
    for (auto _ : state) {
        const hexPosition cell = cells[i++ % cells.size()];
        const game::BoardPoint centre = rules.geometry->getCellCentre(cell.row, cell.col);
        benchmark::DoNotOptimize(
            game::findPlacement(board, rules, piece, {centre.x + 7, centre.y - 5}));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_FindPlacement, square, Kind::Square);
BENCHMARK_CAPTURE(BM_FindPlacement, hex, Kind::Hex);

// The step after a drop that completes every line through a cell of a busy board.
void BM_PlanAndScheduleClear(benchmark::State& state, Kind kind) {
    const game::BoardRules& rules = rulesOf(kind);
    game::Board board = benchboards::makeClearBoard(kind);
    const hexPosition middle = benchboards::getMiddleCell(kind);
    board.place(middle.row, middle.col, 3);
    std::vector<hexPosition> childOrder;
    for (const hexPosition& cell : rules.geometry->cells) {
        if (board.isOccupied(cell.row, cell.col)) {
            childOrder.push_back(cell);
        }
    }
    const std::vector<hexPosition> placed{middle};
    int lines = 0;
    for (auto _ : state) {
        const game::ClearPlan plan = game::planClear(board, placed);
        const game::ClearTimeline timeline = game::scheduleClear(plan, rules, childOrder);
        lines = timeline.lineCount;
        benchmark::DoNotOptimize(timeline.totalPoints);
    }
    state.counters["lines"] = lines;
}
BENCHMARK_CAPTURE(BM_PlanAndScheduleClear, square, Kind::Square);
BENCHMARK_CAPTURE(BM_PlanAndScheduleClear, hex, Kind::Hex);

// Near the end of a game: few free cells, and large pieces that fit nowhere, so the fit test
// walks the whole board for each of them.
void BM_CheckTrayFits(benchmark::State& state, Kind kind) {
    const game::BoardRules& rules = rulesOf(kind);
    const game::Board board = benchboards::makeBusyBoard(kind, 88);
    game::Tray tray;
    if (kind == Kind::Square) {
        tray = {game::TrayPiece{18, 1}, game::TrayPiece{7, 2}, game::TrayPiece{8, 3}};
    } else {
        tray = {game::TrayPiece{1, 1}, game::TrayPiece{0, 2}, game::TrayPiece{20, 3}};
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::checkTrayFits(board, *rules.catalogue, tray));
    }
    state.counters["free"] = double(rules.geometry->cells.size()) - board.getOccupiedCount();
}
BENCHMARK_CAPTURE(BM_CheckTrayFits, square, Kind::Square);
BENCHMARK_CAPTURE(BM_CheckTrayFits, hex, Kind::Hex);

std::vector<game::BoardRecordCell> recordCells(const game::Board& board) {
    std::vector<game::BoardRecordCell> cells;
    for (const hexPosition& cell : board.getGeometry().cells) {
        if (board.isOccupied(cell.row, cell.col)) {
            cells.push_back({cell.row, cell.col, board.getColorType(cell.row, cell.col)});
        }
    }
    return cells;
}

// What every drop writes: the board and the tray as text.
void BM_EncodeRecords(benchmark::State& state, Kind kind) {
    const std::vector<game::BoardRecordCell> cells =
        recordCells(benchboards::makeBusyBoard(kind, 70));
    const std::vector<game::TrayRecordPiece> tray{{3, 1, 0}, {5, 2, 1}, {7, 3, 2}};
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string board = game::encodeIntList(game::makeBoardRecord(cells));
        const std::string pieces = game::encodeIntList(game::makeTrayRecord(tray));
        bytes = board.size() + pieces.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
}
BENCHMARK_CAPTURE(BM_EncodeRecords, square, Kind::Square);
BENCHMARK_CAPTURE(BM_EncodeRecords, hex, Kind::Hex);

// What every resume reads back, with the decoder's checks on every triple.
void BM_DecodeRecords(benchmark::State& state, Kind kind) {
    const game::BoardRules& rules = rulesOf(kind);
    const std::string board = game::encodeIntList(
        game::makeBoardRecord(recordCells(benchboards::makeBusyBoard(kind, 70))));
    const std::string pieces =
        game::encodeIntList(game::makeTrayRecord({{3, 1, 0}, {5, 2, 1}, {7, 3, 2}}));
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::decodeBoardRecord(board, *rules.geometry));
        benchmark::DoNotOptimize(game::decodeTrayRecord(pieces, *rules.catalogue));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * (board.size() + pieces.size())));
}
BENCHMARK_CAPTURE(BM_DecodeRecords, square, Kind::Square);
BENCHMARK_CAPTURE(BM_DecodeRecords, hex, Kind::Hex);

} // namespace

BENCHMARK_MAIN();
