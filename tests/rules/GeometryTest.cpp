// Board cells, on-board tests, cell centres and tags of both boards.
#include "rules/BoardGeometry.h"

#include "tests/rules/RulesTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// One cell and the answer each on-board test must give for it, so one table covers both boards and
// the cells on which they disagree.
struct OnBoardCase {
    int row;
    int col;
    bool square;
    bool hex;
};

TEST(BoardGeometry, OnBoardTestsOfBothBoards) {
    // Some rows probe one limit of the hex shape each: (1, 4) falls between two cells because row
    // 1 holds odd columns, (0, 2) comes before that row's first column 4, and (-1, 5) fits the
    // column pattern |row - 4|, so only a check of the row itself rejects it.
    const OnBoardCase cases[] = {
        {-1, 0, false, false}, {0, 10, false, true},  {9, 9, true, false},   {0, 0, true, false},
        {10, 0, false, false}, {0, -1, false, false}, {0, 2, true, false},   {1, 4, true, false},
        {4, 0, true, true},    {4, 16, false, true},  {0, 4, true, true},    {0, 12, false, true},
        {0, 14, false, false}, {8, 12, false, true},  {8, 14, false, false}, {9, 4, true, false},
        {-1, 5, false, false}, {3, 15, false, true},  {5, 17, false, false}, {4, 18, false, false},
    };
    for (const OnBoardCase& c : cases) {
        EXPECT_EQ(game::isGridInBoard1010(c.row, c.col), c.square) << c.row << "," << c.col;
        EXPECT_EQ(game::isGridInBoardHex(c.row, c.col), c.hex) << c.row << "," << c.col;
    }
}

TEST(BoardGeometry, HexTableIsRowMajorWithTheRightRowLengths) {
    const auto cells = game::getHexGeometry().cells;
    ASSERT_EQ(cells.size(), 61u);
    const int rowLengths[] = {5, 6, 7, 8, 9, 8, 7, 6, 5};
    std::size_t at = 0;
    for (int row = 0; row < 9; ++row) {
        // Row 0 starts at column 4, row 4 at 0 and row 8 at 4 again. Neighbours in a row are two
        // columns apart, so row 0 holds 4, 6, 8, 10 and 12.
        const int first = std::abs(row - 4);
        for (int i = 0; i < rowLengths[row]; ++i, ++at) {
            EXPECT_EQ(cells[at], (hexPosition{row, first + 2 * i}));
        }
    }
}

// The on-board test computes what a search of the table would find, including off-parity and
// far-off cells.
TEST(BoardGeometry, HexOnBoardTestAgreesWithTheTable) {
    const auto cells = game::getHexGeometry().cells;
    for (int row = -3; row < 12; ++row) {
        for (int col = -3; col < 22; ++col) {
            const bool inTable =
                std::find(cells.begin(), cells.end(), hexPosition{row, col}) != cells.end();
            EXPECT_EQ(game::isGridInBoardHex(row, col), inTable) << row << "," << col;
        }
    }
}

TEST(BoardGeometry, SquareCellsAreRowMajor) {
    const auto cells = game::getSquareGeometry().cells;
    ASSERT_EQ(cells.size(), 100u);
    EXPECT_EQ(cells[0], (hexPosition{0, 0}));
    EXPECT_EQ(cells[9], (hexPosition{0, 9}));
    EXPECT_EQ(cells[10], (hexPosition{1, 0}));
    EXPECT_EQ(cells[99], (hexPosition{9, 9}));
}

TEST(BoardGeometry, SquareCentresOnAHundredUnitPitch) {
    EXPECT_EQ(game::getSprite1010Position(0, 0), (game::BoardPoint{90, 90}));
    EXPECT_EQ(game::getSprite1010Position(9, 9), (game::BoardPoint{990, 990}));
    // The column gives x and the row gives y: 90 + 7 * 100 and 90 + 2 * 100. The two checks above
    // would still pass with the axes swapped.
    EXPECT_EQ(game::getSprite1010Position(2, 7), (game::BoardPoint{790, 290}));
}

// The truncated values, not the exact halves and quarters.
TEST(BoardGeometry, HexCentresTruncateLikeIntegerArithmetic) {
    // The values mirror around 465 and 540: rows 3 and 5 are both 99 away, columns 7 and 9 both
    // 57. The distance from the middle is what gets truncated, towards zero; rounding the
    // coordinate down would put column 7 at 482.
    const float rowY[] = {66, 166, 266, 366, 465, 564, 664, 764, 864};
    const float colX[] = {80,  138, 195, 253, 310, 368, 425, 483, 540,
                          597, 655, 712, 770, 827, 885, 942, 1000};
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col <= 16; ++col) {
            EXPECT_EQ(game::getHexPosition(row, col), (game::BoardPoint{colX[col], rowY[row]}))
                << row << "," << col;
        }
    }
    EXPECT_EQ(game::getHexPosition(1, 3), (game::BoardPoint{253, 166}));
    EXPECT_EQ(game::getHexPosition(4, 8), (game::BoardPoint{540, 465}));
}

TEST(BoardGeometry, TagsOfBothBoards) {
    EXPECT_EQ(game::getTagFor(0, 0), 0);
    EXPECT_EQ(game::getTagFor(9, 9), 909);
    // A tag is row * 100 + column, which keeps hex columns up to 16 apart from the next row.
    EXPECT_EQ(game::getTagFor(hexPosition{4, 16}), 416);
    int low = game::kTagLimit;
    int high = -1;
    for (const hexPosition& c : game::getHexGeometry().cells) {
        low = std::min(low, game::getTagFor(c));
        high = std::max(high, game::getTagFor(c));
    }
    // The lowest tag belongs to (0, 4) and the highest to (8, 12), the first and last cells of the
    // hex table.
    EXPECT_EQ(low, 4);
    EXPECT_EQ(high, 812);
}

} // namespace
