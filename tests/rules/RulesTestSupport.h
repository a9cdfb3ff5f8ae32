// Small board builders shared by the rules tests.
#pragma once

#include "rules/Board.h"
#include "rules/HexPosition.h"

#include <initializer_list>
#include <ostream>
#include <vector>

// Readable cells in failure messages.
inline void PrintTo(const hexPosition& p, std::ostream* os) {
    *os << "(" << p.row << ", " << p.col << ")";
}

namespace rules_test {

inline game::Board makeBoard(const game::BoardGeometry& geometry,
                             const std::vector<hexPosition>& cells, int colorType = 1) {
    game::Board board(geometry);
    for (const hexPosition& c : cells) {
        board.place(c.row, c.col, colorType);
    }
    return board;
}

// Every cell of the board except those listed.
inline game::Board makeFullBoardExcept(const game::BoardGeometry& geometry,
                                       const std::vector<hexPosition>& holes) {
    game::Board board(geometry);
    for (const hexPosition& c : geometry.cells) {
        board.place(c.row, c.col, 1);
    }
    for (const hexPosition& h : holes) {
        board.remove(h.row, h.col);
    }
    return board;
}

inline void placeAll(game::Board& board, const std::vector<hexPosition>& cells, int colorType = 1) {
    for (const hexPosition& c : cells) {
        board.place(c.row, c.col, colorType);
    }
}

// The cells of a square row, optionally leaving some columns out.
inline std::vector<hexPosition> squareRow(int row, std::initializer_list<int> except = {}) {
    std::vector<hexPosition> cells;
    for (int col = 0; col < 10; ++col) {
        bool skip = false;
        for (int e : except) {
            skip = skip || e == col;
        }
        if (!skip) {
            cells.push_back({row, col});
        }
    }
    return cells;
}

} // namespace rules_test
