// Building a line by walking its direction's candidates and keeping those on the board.
#include "rules/BoardLine.h"

namespace game {

BoardLine::BoardLine(const BoardGeometry& geometry, hexPosition start, int direction)
    : direction(direction) {
    // An unknown direction leaves the line empty, and isSameAs matches an empty line with nothing,
    // not even itself.
    if (direction < 0 || direction >= static_cast<int>(geometry.lineWalks.size())) {
        return;
    }
    const LineWalk& walk = geometry.lineWalks[direction];
    cells.reserve(walk.candidates);
    for (int i = 0; i < walk.candidates; ++i) {
        const hexPosition cell = walk.candidate(start, i);
        // Candidates may overshoot the board or fall between hex cells: the hex row through (0, 4)
        // tries columns 0 to 18 and keeps 4, 6, 8, 10 and 12.
        if (geometry.isOnBoard(cell.row, cell.col)) {
            cells.push_back(cell);
        }
    }
}

bool BoardLine::isSameAs(const BoardLine& other) const {
    return !cells.empty() && !other.cells.empty() && cells.size() == other.cells.size() &&
           cells.front() == other.cells.front() && direction == other.direction;
}

} // namespace game
