// The piece catalogues: sizes, anchor-first order, hex parity, and the colour table.
#include "rules/ShapeCatalogue.h"

#include "tests/rules/RulesTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Copies the cells into a vector, so that two shapes, or a shape and a written-out list, compare
// with ==, order included.
std::vector<hexPosition> cellsOf(const game::ShapeCatalogue& catalogue, int type) {
    const auto cells = catalogue.getCells(type);
    return {cells.begin(), cells.end()};
}

// Valid types run from 0 to the count less one: 20 is the last hex shape and 21 is past the end. A
// type outside the range gives an empty list.
TEST(ShapeCatalogue, SizesAndRange) {
    EXPECT_EQ(game::getSquareCatalogue().getCount(), 19);
    EXPECT_EQ(game::getHexCatalogue().getCount(), 21);
    EXPECT_TRUE(game::getSquareCatalogue().getCells(19).empty());
    EXPECT_TRUE(game::getSquareCatalogue().getCells(-1).empty());
    EXPECT_FALSE(game::getHexCatalogue().getCells(20).empty());
    EXPECT_TRUE(game::getHexCatalogue().getCells(21).empty());
}

struct AnchorCase {
    const game::ShapeCatalogue* catalogue;
    int type;
    hexPosition anchor;
    std::size_t cellCount;
};

// The anchor is the first cell listed, and it need not be in column 0: square type 16 starts at
// (0, 2) and reaches back to column 0 in its last row. The size is asserted first because front()
// needs a non-empty list.
TEST(ShapeCatalogue, AnchorsAndCellCounts) {
    const game::ShapeCatalogue* square = &game::getSquareCatalogue();
    const game::ShapeCatalogue* hex = &game::getHexCatalogue();
    const AnchorCase cases[] = {
        {square, 0, {0, 0}, 1},  {square, 11, {0, 1}, 3}, {square, 16, {0, 2}, 5},
        {square, 18, {0, 0}, 9}, {square, 7, {0, 0}, 5},  {hex, 0, {0, 3}, 4},
        {hex, 3, {0, 1}, 4},     {hex, 5, {0, 0}, 1},     {hex, 14, {0, 2}, 4},
        {hex, 15, {0, 3}, 4},    {hex, 19, {0, 1}, 4},
    };
    for (const AnchorCase& c : cases) {
        const auto cells = c.catalogue->getCells(c.type);
        ASSERT_EQ(cells.size(), c.cellCount) << c.type;
        EXPECT_EQ(cells.front(), c.anchor) << c.type;
    }
    EXPECT_EQ(cellsOf(*square, 16),
              (std::vector<hexPosition>{{0, 2}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}));
}

TEST(ShapeCatalogue, HexSinglesAreIdenticalAndEveryHexShapeKeepsParity) {
    const game::ShapeCatalogue& hex = game::getHexCatalogue();
    EXPECT_EQ(cellsOf(hex, 4), cellsOf(hex, 5));
    EXPECT_EQ(cellsOf(hex, 5), cellsOf(hex, 6));
    for (int type = 0; type < hex.getCount(); ++type) {
        const auto cells = hex.getCells(type);
        for (const hexPosition& c : cells) {
            // Moving a shape shifts row + col by the same amount for all its cells, so equal
            // parity within the shape means that an anchor on a cell of the right parity puts the
            // others on that parity too.
            EXPECT_EQ((c.row + c.col) % 2, (cells.front().row + cells.front().col) % 2) << type;
        }
    }
}

TEST(ShapeCatalogue, ColourTable) {
    const game::ColorRgb expected[] = {
        {230, 65, 148}, {230, 125, 0},   {248, 199, 30},
        {134, 224, 11}, {108, 216, 252}, {151, 111, 245},
    };
    // Colour types start at 1 and the array at 0, so type 1 is compared with expected[0]. Type 0
    // is no colour type, yet still answers white.
    for (int type = 1; type <= 6; ++type) {
        EXPECT_EQ(game::getColorTypeRgb(type), expected[type - 1]) << type;
        EXPECT_TRUE(game::isColorType(type));
    }
    EXPECT_FALSE(game::isColorType(0));
    EXPECT_FALSE(game::isColorType(7));
    EXPECT_EQ(game::getColorTypeRgb(0), (game::ColorRgb{255, 255, 255}));
}

} // namespace
