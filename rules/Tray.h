// The three tray slots as a value: which piece (shape type and colour) stands in each.
#pragma once

#include <array>
#include <optional>
#include <vector>

namespace game {

inline constexpr int kTraySlots = 3;

struct TrayPiece {
    int shapeType = 0;
    int colorType = 0;

    friend bool operator==(const TrayPiece&, const TrayPiece&) = default;
};

// Indexed by slot 0, 1, 2; an empty optional is an empty slot. The scenes fill it from the tray
// layer (a slot holds a piece exactly when the layer has a child tagged with the slot).
using Tray = std::array<std::optional<TrayPiece>, kTraySlots>;

int getEmptySlotCount(const Tray& tray);
// Colour types of the pieces in the tray, in slot order 0, 1, 2, skipping empty slots.
std::vector<int> getTrayColors(const Tray& tray);

} // namespace game
