// A coloured cell of the hex board.
#include "game/views/SpriteHex.h"

eng::RefPtr<SpriteHex> SpriteHex::create(int row, int col, int colorType) {
    auto cell = eng::makeRef<SpriteHex>();
    if (!cell->initWithStyle(game::getHexViewStyle(), row, col, colorType)) {
        return nullptr;
    }
    return cell;
}
