// A coloured cell of the hex board: a cell of a piece, then an occupied board cell.
#pragma once

#include "game/views/BoardCellView.h"

class SpriteHex : public BoardCellView {
public:
    static eng::RefPtr<SpriteHex> create(int row, int col, int colorType);

    SpriteHex() = default;
};
