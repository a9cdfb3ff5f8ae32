// An empty cell of the hex board.
#pragma once

#include "game/views/BoardCellBackground.h"

class BgHex : public BoardCellBackground {
public:
    static eng::RefPtr<BgHex> create(int row, int col);

    BgHex() = default;
};
