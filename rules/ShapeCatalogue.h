// The piece catalogues of both boards and the six colour types.
#pragma once

#include "rules/ColorTypes.h"
#include "rules/HexPosition.h"

#include <cstdint>
#include <span>

namespace game {

// A catalogue entry's cells as (row, col) offsets. The first cell is the anchor: the placement
// and fit tests put it on a candidate board cell, so the order is part of the catalogue (square
// type 16 is anchored at (0, 2), not at its bottom-left corner).
using ShapeCells = std::span<const hexPosition>;

struct ShapeCatalogue {
    std::span<const ShapeCells> shapes;

    int getCount() const { return static_cast<int>(shapes.size()); }
    bool isShapeType(int shapeType) const { return shapeType >= 0 && shapeType < getCount(); }
    // The cells of a catalogue type; an empty list for a type outside the catalogue.
    ShapeCells getCells(int shapeType) const;
};

const ShapeCatalogue& getSquareCatalogue(); // 19 shapes, types 0-18
const ShapeCatalogue& getHexCatalogue();    // 21 shapes, types 0-20

// The colour of a colour type's points labels and effects; white outside 1-6, which only a
// foreign record could produce and the record decoder already drops.
ColorRgb getColorTypeRgb(int colorType);

} // namespace game
