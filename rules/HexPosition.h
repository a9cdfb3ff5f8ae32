// The (row, col) cell coordinate of both boards and the integer tag that names a cell's nodes.
#pragma once

// Row 0 is the bottom row and columns grow to the right; the hex board uses doubled columns, so
// its horizontal neighbours differ by 2 in col. The same record serves board cells and the cells
// of a piece relative to the piece, which is why it carries no board kind.
struct hexPosition {
    int row = 0;
    int col = 0;

    friend bool operator==(const hexPosition&, const hexPosition&) = default;
};

namespace game {

// Every node that stands for a board cell carries this tag, and the scenes find cells by it.
// Square tags run from 0 to 909 and hex tags from 4 to 812, so both fit below kTagLimit.
constexpr int getTagFor(int row, int col) {
    return row * 100 + col;
}
constexpr int getTagFor(hexPosition cell) {
    return getTagFor(cell.row, cell.col);
}

inline constexpr int kTagLimit = 1000;

} // namespace game
