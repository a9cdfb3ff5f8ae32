// The two boards as data: their cells, on-board tests, cell centres and line directions.
#pragma once

#include "rules/HexPosition.h"

#include <span>

namespace game {

// A point in a board layer's own coordinates (origin bottom left, design units).
struct BoardPoint {
    float x = 0.0f;
    float y = 0.0f;

    friend bool operator==(const BoardPoint&, const BoardPoint&) = default;
};

bool isGridInBoard1010(int row, int col);
bool isGridInBoardHex(int row, int col);

// Centres in the 1080 x 1080 square board layer, on a 100-unit pitch from (90, 90).
BoardPoint getSprite1010Position(int row, int col);
// Centres in the 1080 x 931 hex board layer. Integer arithmetic with truncating division on
// purpose: the art was laid out against these truncated values, so (1, 3) is (253, 166) and not
// (252.5, 166.25).
BoardPoint getHexPosition(int row, int col);

// One line direction: the line through `start` has up to `candidates` cells, candidate i given by
// `candidate`; only those on the board are kept, in candidate order. Positions along a line are
// what clear distances are measured in, so the order matters as much as the cells.
struct LineWalk {
    int candidates = 0;
    hexPosition (*candidate)(hexPosition start, int i) = nullptr;
};

// Everything the shared rules need to know about a board. Rules loop over this data instead of
// asking which board they are on.
struct BoardGeometry {
    // Every cell, in the order the board cell layer holds its backgrounds; the placement test and
    // the fit test walk the board in this order, and first match wins.
    std::span<const hexPosition> cells;
    bool (*isOnBoard)(int row, int col) = nullptr;
    BoardPoint (*getCellCentre)(int row, int col) = nullptr;
    // Indexed by the board's direction value (LineDirection or LineDirectionHex).
    std::span<const LineWalk> lineWalks;
    // The directions tested through each placed cell, in the order the clear tests them.
    std::span<const int> clearDirections;
};

const BoardGeometry& getSquareGeometry();
const BoardGeometry& getHexGeometry();

} // namespace game
