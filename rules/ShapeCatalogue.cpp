// Catalogue tables, cell by cell and in anchor-first order, and the colour table.
#include "rules/ShapeCatalogue.h"

#include <array>

namespace game {
namespace {

using P = hexPosition;

// Square shapes, types 0-18.
constexpr P kSq0[] = {{0, 0}};
// Types 1 to 8 are straight bars: odd types run along a row and even types down a column, growing
// from two cells to five.
constexpr P kSq1[] = {{0, 0}, {0, 1}};
constexpr P kSq2[] = {{0, 0}, {1, 0}};
constexpr P kSq3[] = {{0, 0}, {0, 1}, {0, 2}};
constexpr P kSq4[] = {{0, 0}, {1, 0}, {2, 0}};
constexpr P kSq5[] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}};
constexpr P kSq6[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
constexpr P kSq7[] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}};
constexpr P kSq8[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
constexpr P kSq9[] = {{0, 0}, {0, 1}, {1, 0}};
constexpr P kSq10[] = {{0, 0}, {0, 1}, {1, 1}};
// The cells go row by row, so the anchor is (0, 1) even though the bounding corner (0, 0) is not
// part of the shape. Relative to the anchor, cell (1, 0) lies one row down and one column left.
constexpr P kSq11[] = {{0, 1}, {1, 0}, {1, 1}};
constexpr P kSq12[] = {{0, 0}, {1, 0}, {1, 1}};
constexpr P kSq13[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
constexpr P kSq14[] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}};
constexpr P kSq15[] = {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}};
constexpr P kSq16[] = {{0, 2}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};
constexpr P kSq17[] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}};
constexpr P kSq18[] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};

// The position in this array is the shape type, because getCells indexes straight into it. The
// square tutorial relies on that: its type 16, anchored on (2, 9), covers (3, 9), (4, 7), (4, 8)
// and (4, 9).
constexpr std::array<ShapeCells, 19> kSquareShapes = {
    kSq0,  kSq1,  kSq2,  kSq3,  kSq4,  kSq5,  kSq6,  kSq7,  kSq8,  kSq9,
    kSq10, kSq11, kSq12, kSq13, kSq14, kSq15, kSq16, kSq17, kSq18,
};

// Hex shapes, types 0-20, in doubled columns. Types 4, 5 and 6 are the same single cell, which
// makes a single cell three times as likely as any other hex draw.
constexpr P kHex0[] = {{0, 3}, {1, 2}, {2, 1}, {3, 0}};
// Neighbours in one row are two columns apart, while a step to the next row moves one column. Row
// plus column therefore keeps the same parity within a shape, and a new shape has to keep to that
// as well.
constexpr P kHex1[] = {{0, 0}, {0, 2}, {0, 4}, {0, 6}};
constexpr P kHex2[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
constexpr P kHex3[] = {{0, 1}, {1, 0}, {1, 2}, {2, 1}};
constexpr P kHexSingle[] = {{0, 0}};
constexpr P kHex7[] = {{0, 1}, {0, 3}, {1, 0}, {1, 4}};
constexpr P kHex8[] = {{0, 0}, {0, 4}, {1, 1}, {1, 3}};
constexpr P kHex9[] = {{0, 0}, {0, 2}, {1, 1}, {1, 3}};
constexpr P kHex10[] = {{0, 1}, {0, 3}, {1, 0}, {1, 2}};
constexpr P kHex11[] = {{0, 1}, {0, 3}, {1, 0}, {2, 1}};
constexpr P kHex12[] = {{0, 0}, {0, 2}, {1, 3}, {2, 2}};
constexpr P kHex13[] = {{0, 0}, {0, 2}, {0, 4}, {1, 1}};
constexpr P kHex14[] = {{0, 2}, {1, 1}, {2, 0}, {2, 2}};
constexpr P kHex15[] = {{0, 3}, {1, 0}, {1, 2}, {1, 4}};
constexpr P kHex16[] = {{0, 0}, {0, 2}, {1, 1}, {2, 0}};
constexpr P kHex17[] = {{0, 0}, {0, 2}, {0, 4}, {1, 3}};
constexpr P kHex18[] = {{0, 0}, {0, 2}, {1, 1}, {2, 2}};
constexpr P kHex19[] = {{0, 1}, {1, 0}, {1, 2}, {1, 4}};
constexpr P kHex20[] = {{0, 0}, {1, 1}, {2, 0}, {2, 2}};

// The single cell is listed three times so that kHex7 lands on index 7 and the names after it
// match their types.
constexpr std::array<ShapeCells, 21> kHexShapes = {
    kHex0,  kHex1,  kHex2,  kHex3,  kHexSingle, kHexSingle, kHexSingle,
    kHex7,  kHex8,  kHex9,  kHex10, kHex11,     kHex12,     kHex13,
    kHex14, kHex15, kHex16, kHex17, kHex18,     kHex19,     kHex20,
};

} // namespace

// The range test comes first because indexing a span is unchecked. With 19 square shapes, 18 is
// the last type looked up, and -1 or 19 gives the empty list.
ShapeCells ShapeCatalogue::getCells(int shapeType) const {
    return isShapeType(shapeType) ? shapes[shapeType] : ShapeCells{};
}

// Built on the first call and kept for the whole run. It only views the constant tables above,
// which also live that long, so the returned spans stay valid.
const ShapeCatalogue& getSquareCatalogue() {
    static const ShapeCatalogue catalogue{kSquareShapes};
    return catalogue;
}

const ShapeCatalogue& getHexCatalogue() {
    static const ShapeCatalogue catalogue{kHexShapes};
    return catalogue;
}

// Subtracting the first colour type turns the type into a table index: type 1 reads entry 0 and
// type 6 reads entry 5.
ColorRgb getColorTypeRgb(int colorType) {
    return isColorType(colorType) ? kColorTypeRgb[colorType - kFirstColorType] : ColorRgb{};
}

} // namespace game
