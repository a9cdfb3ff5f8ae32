// Boards for the benchmarks, built from the rules alone: busy, nearly full, and one where a single
// piece completes every line through a cell.
#pragma once

#include "rules/Board.h"
#include "rules/BoardLine.h"
#include "rules/BoardRules.h"

#include <cstdint>

namespace benchboards {

enum class Kind { Square, Hex };

inline const game::BoardRules& rulesOf(Kind kind) {
    return kind == Kind::Square ? game::getSquareRules() : game::getHexRules();
}

// A fixed pseudo-random sequence, so every run measures the same boards.
class Lcg {
public:
    explicit Lcg(std::uint32_t seed) : state(seed) {}
    std::uint32_t next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }

private:
    std::uint32_t state;
};

// About `percent` of the cells occupied, in colours 1-6.
inline game::Board makeBusyBoard(Kind kind, int percent, std::uint32_t seed = 12345) {
    const game::BoardRules& rules = rulesOf(kind);
    game::Board board(*rules.geometry);
    Lcg random(seed);
    for (const hexPosition& cell : rules.geometry->cells) {
        if (int(random.next() % 100) < percent) {
            board.place(cell.row, cell.col, 1 + int(random.next() % 6));
        }
    }
    return board;
}

// The middle cell of the board's cell order: every line through it is long.
inline hexPosition getMiddleCell(Kind kind) {
    const auto& cells = rulesOf(kind).geometry->cells;
    return cells[cells.size() / 2];
}

// A busy board on which every line through the middle cell is complete but for that cell.
inline game::Board makeClearBoard(Kind kind) {
    const game::BoardRules& rules = rulesOf(kind);
    game::Board board = makeBusyBoard(kind, 45);
    const hexPosition middle = getMiddleCell(kind);
    for (int direction : rules.geometry->clearDirections) {
        const game::BoardLine line(*rules.geometry, middle, direction);
        for (const hexPosition& cell : line.getCells()) {
            board.place(cell.row, cell.col, 1 + (cell.row + cell.col) % 6);
        }
    }
    board.remove(middle.row, middle.col);
    return board;
}

} // namespace benchboards
