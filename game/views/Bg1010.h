// An empty cell of the square board.
#pragma once

#include "game/views/BoardCellBackground.h"

class Bg1010 : public BoardCellBackground {
public:
    static eng::RefPtr<Bg1010> create(int row, int col);

    Bg1010() = default;
};
