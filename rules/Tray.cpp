// Small queries over a tray value.
#include "rules/Tray.h"

namespace game {

// Answers questions about a tray by walking its slots in order, without changing it.
int getEmptySlotCount(const Tray& tray) {
    int empty = 0;
    for (const std::optional<TrayPiece>& slot : tray) {
        empty += slot ? 0 : 1;
    }
    return empty;
}

// Colours are not merged: two pieces of one colour give two entries.
std::vector<int> getTrayColors(const Tray& tray) {
    std::vector<int> colors;
    for (const std::optional<TrayPiece>& slot : tray) {
        if (slot) {
            colors.push_back(slot->colorType);
        }
    }
    return colors;
}

} // namespace game
