// A coloured cell of the square board.
#include "game/views/Sprite1010.h"

eng::RefPtr<Sprite1010> Sprite1010::create(int row, int col, int colorType) {
    auto cell = eng::makeRef<Sprite1010>();
    if (!cell->initWithStyle(game::getSquareViewStyle(), row, col, colorType)) {
        return nullptr;
    }
    return cell;
}
