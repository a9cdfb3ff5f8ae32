// A row or column of the square board, as the square clear examines it.
#pragma once

#include "rules/BoardLine.h"

#include <memory>

enum LineDirection : int {
    LINE_ROW = 0,
    LINE_COL = 1,
};

class LineOfBoard1010 : public game::BoardLine {
public:
    // A square line always has all 10 of its cells when start's fixed coordinate is on the board.
    static std::unique_ptr<LineOfBoard1010> create(hexPosition start, LineDirection dir);

    LineOfBoard1010(hexPosition start, LineDirection dir);

    LineDirection getDirection() const { return static_cast<LineDirection>(getDirectionValue()); }
};
