// A row or diagonal of the hex board, as the hex clear examines it.
#pragma once

#include "rules/BoardLine.h"

#include <memory>

enum LineDirectionHex : int {
    HEX_LINE_RISING = 0,  // col - row constant, bottom to top
    HEX_LINE_ROW = 1,     // left to right
    HEX_LINE_FALLING = 2, // col + row constant, top to bottom
};

class LineOfBoardHex : public game::BoardLine {
public:
    // A line through an on-board cell holds 5 to 9 cells.
    static std::unique_ptr<LineOfBoardHex> create(hexPosition start, LineDirectionHex dir);

    LineOfBoardHex(hexPosition start, LineDirectionHex dir);

    LineDirectionHex getDirection() const {
        return static_cast<LineDirectionHex>(getDirectionValue());
    }
};
