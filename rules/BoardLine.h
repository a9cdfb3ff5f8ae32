// One clearable line of a board: its on-board cells in walk order and the direction it was built
// with.
#pragma once

#include "rules/BoardGeometry.h"
#include "rules/HexPosition.h"

#include <vector>

namespace game {

// The shared body of LineOfBoard1010 and LineOfBoardHex; the rules build these directly, the
// named classes add only their typed factory.
class BoardLine {
public:
    // The line of direction `direction` (an index into geometry.lineWalks) through `start`. Only
    // the coordinate the direction keeps fixed matters, so any cell of a line builds the same line.
    BoardLine(const BoardGeometry& geometry, hexPosition start, int direction);
    virtual ~BoardLine() = default;

    std::vector<hexPosition> getAllPoints() const { return cells; }
    const std::vector<hexPosition>& getCells() const { return cells; }
    int getDirectionValue() const { return direction; }
    int getLength() const { return static_cast<int>(cells.size()); }

    // Same line: both non-empty, same length, same first cell, same direction. Cheaper than
    // comparing every cell and enough, because a direction and a first cell fix the rest.
    bool isSameAs(const BoardLine& other) const;

private:
    std::vector<hexPosition> cells;
    int direction;
};

} // namespace game
