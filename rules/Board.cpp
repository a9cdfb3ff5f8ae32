// Board occupancy keyed by cell tag.
#include "rules/Board.h"

#include "rules/ShapeCatalogue.h"

namespace game {

int Board::getColorType(int row, int col) const {
    // The bounds test comes first because the tag indexes a fixed array of kTagLimit entries.
    if (!isOnBoard(row, col)) {
        return 0;
    }
    return colorByTag[getTagFor(row, col)];
}

bool Board::place(int row, int col, int colorType) {
    if (!isOnBoard(row, col) || !isColorType(colorType)) {
        return false;
    }
    std::uint8_t& slot = colorByTag[getTagFor(row, col)];
    // Only a cell going from empty to filled raises the count. Recolouring leaves it alone, so it
    // stays equal to the number of non-zero entries, which hasEmptyCell relies on.
    if (slot == 0) {
        ++occupiedCount;
    }
    slot = static_cast<std::uint8_t>(colorType);
    return true;
}

void Board::remove(int row, int col) {
    if (!isOnBoard(row, col)) {
        return;
    }
    std::uint8_t& slot = colorByTag[getTagFor(row, col)];
    if (slot != 0) {
        --occupiedCount;
        slot = 0;
    }
}

void Board::clear() {
    colorByTag.fill(0);
    occupiedCount = 0;
}

} // namespace game
