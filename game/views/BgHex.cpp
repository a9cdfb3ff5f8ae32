// An empty cell of the hex board.
#include "game/views/BgHex.h"

eng::RefPtr<BgHex> BgHex::create(int row, int col) {
    auto cell = eng::makeRef<BgHex>();
    if (!cell->initWithStyle(game::getHexViewStyle(), row, col)) {
        return nullptr;
    }
    return cell;
}
