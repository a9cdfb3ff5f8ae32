// Cell tables, centres and line walks of the square and hex boards.
#include "rules/BoardGeometry.h"

#include <array>
#include <cstdlib>

namespace game {
namespace {

constexpr int kSquareSize = 10;

constexpr std::array<hexPosition, 100> makeSquareCells() {
    std::array<hexPosition, 100> cells{};
    for (int row = 0; row < kSquareSize; ++row) {
        for (int col = 0; col < kSquareSize; ++col) {
            cells[row * kSquareSize + col] = {row, col};
        }
    }
    return cells;
}

constexpr std::array<hexPosition, 100> kSquareCells = makeSquareCells();

// Row-major, ascending column within a row: the order the hex board cell layer is filled in and
// the order every hex walk over the board follows.
constexpr std::array<hexPosition, 61> kHexCells = {{
    {0, 4}, {0, 6}, {0, 8}, {0, 10}, {0, 12},                            //
    {1, 3}, {1, 5}, {1, 7}, {1, 9},  {1, 11}, {1, 13},                   //
    {2, 2}, {2, 4}, {2, 6}, {2, 8},  {2, 10}, {2, 12}, {2, 14},          //
    {3, 1}, {3, 3}, {3, 5}, {3, 7},  {3, 9},  {3, 11}, {3, 13}, {3, 15}, //
    {4, 0}, {4, 2}, {4, 4}, {4, 6},  {4, 8},  {4, 10}, {4, 12}, {4, 14}, {4, 16},
    {5, 1}, {5, 3}, {5, 5}, {5, 7},  {5, 9},  {5, 11}, {5, 13}, {5, 15}, //
    {6, 2}, {6, 4}, {6, 6}, {6, 8},  {6, 10}, {6, 12}, {6, 14},          //
    {7, 3}, {7, 5}, {7, 7}, {7, 9},  {7, 11}, {7, 13},                   //
    {8, 4}, {8, 6}, {8, 8}, {8, 10}, {8, 12},                            //
}};

// Indexed by LineDirection: LINE_ROW, LINE_COL.
constexpr std::array<LineWalk, 2> kSquareWalks = {{
    {kSquareSize,
     [](hexPosition start, int i) {
         return hexPosition{start.row, i};
     }},
    {kSquareSize,
     [](hexPosition start, int i) {
         return hexPosition{i, start.col};
     }},
}};

// Indexed by LineDirectionHex: rising diagonal bottom to top (col - row constant), row left to
// right, falling diagonal top to bottom (col + row constant).
constexpr std::array<LineWalk, 3> kHexWalks = {{
    {9,
     [](hexPosition start, int i) {
         return hexPosition{i, start.col - start.row + i};
     }},
    {19,
     [](hexPosition start, int i) {
         return hexPosition{start.row, i};
     }},
    {9,
     [](hexPosition start, int i) {
         const int row = 8 - i;
         return hexPosition{row, start.col + start.row - row};
     }},
}};

// Row and column for the square board; row, falling, rising for the hex board.
constexpr std::array<int, 2> kSquareClearDirections = {0, 1};
constexpr std::array<int, 3> kHexClearDirections = {1, 2, 0};

} // namespace

bool isGridInBoard1010(int row, int col) {
    return row >= 0 && row < kSquareSize && col >= 0 && col < kSquareSize;
}

// The same answer as looking the cell up in the table, without the search: row r spans columns
// |r - 4| to 16 - |r - 4| on every second index.
bool isGridInBoardHex(int row, int col) {
    if (row < 0 || row > 8) {
        return false;
    }
    const int inset = std::abs(row - 4);
    return col >= inset && col <= 16 - inset && (row + col) % 2 == 0;
}

BoardPoint getSprite1010Position(int row, int col) {
    return {(static_cast<float>(col) - 4.5f) * 100.0f + 540.0f,
            (static_cast<float>(row) - 4.5f) * 100.0f + 540.0f};
}

BoardPoint getHexPosition(int row, int col) {
    const int x = (col * 115 - 920) / 2 + 540;
    const int y = (row * 399 - 1596) / 4 + 465;
    return {static_cast<float>(x), static_cast<float>(y)};
}

const BoardGeometry& getSquareGeometry() {
    static const BoardGeometry geometry{kSquareCells, isGridInBoard1010, getSprite1010Position,
                                        kSquareWalks, kSquareClearDirections};
    return geometry;
}

const BoardGeometry& getHexGeometry() {
    static const BoardGeometry geometry{kHexCells, isGridInBoardHex, getHexPosition, kHexWalks,
                                        kHexClearDirections};
    return geometry;
}

} // namespace game
