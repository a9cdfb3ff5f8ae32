// The occupancy of one board as a value: which cells hold a placed cell, and in which colour.
#pragma once

#include "rules/BoardGeometry.h"
#include "rules/HexPosition.h"

#include <array>
#include <cstdint>

namespace game {

// The scene graph is the board state: a cell is occupied exactly when the board piece layer has a
// child with that cell's tag. The scenes fill one of these from that layer before asking the rules
// a question, so the rules never see a node. Cells still being cleared are children, so they count
// as occupied here too.
class Board {
public:
    explicit Board(const BoardGeometry& geometry) : geometry(&geometry) {}

    const BoardGeometry& getGeometry() const { return *geometry; }

    bool isOnBoard(int row, int col) const { return geometry->isOnBoard(row, col); }
    bool isOccupied(int row, int col) const { return getColorType(row, col) != 0; }
    // On the board and not occupied.
    bool isEmpty(int row, int col) const { return isOnBoard(row, col) && !isOccupied(row, col); }
    // 0 for an empty or off-board cell.
    int getColorType(int row, int col) const;
    int getOccupiedCount() const { return occupiedCount; }
    bool hasEmptyCell() const { return occupiedCount < static_cast<int>(geometry->cells.size()); }

    // Occupies an on-board cell (replacing its colour if it was occupied). Returns false, and
    // changes nothing, for a cell off the board or a colour that is not 1-6.
    bool place(int row, int col, int colorType);
    void remove(int row, int col);
    void clear();

private:
    const BoardGeometry* geometry;
    std::array<std::uint8_t, kTagLimit> colorByTag{};
    int occupiedCount = 0;
};

} // namespace game
