// A coloured cell of the square board: a cell of a piece, then an occupied board cell.
#pragma once

#include "game/views/BoardCellView.h"

class Sprite1010 : public BoardCellView {
public:
    static eng::RefPtr<Sprite1010> create(int row, int col, int colorType);

    Sprite1010() = default;
};
