// An empty cell of the square board.
#include "game/views/Bg1010.h"

eng::RefPtr<Bg1010> Bg1010::create(int row, int col) {
    auto cell = eng::makeRef<Bg1010>();
    if (!cell->initWithStyle(game::getSquareViewStyle(), row, col)) {
        return nullptr;
    }
    return cell;
}
