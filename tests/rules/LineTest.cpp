// Lines of both boards: their cells, their order and when two lines are the same.
#include "rules/LineOfBoard1010.h"
#include "rules/LineOfBoardHex.h"

#include "tests/rules/RulesTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Cells = std::vector<hexPosition>;

struct HexLineCase {
    hexPosition start;
    LineDirectionHex dir;
    Cells expected;
};

TEST(BoardLine, HexLinesKeepOnlyBoardCellsInWalkOrder) {
    const HexLineCase cases[] = {
        {{5, 1}, HEX_LINE_FALLING, {{5, 1}, {4, 2}, {3, 3}, {2, 4}, {1, 5}, {0, 6}}},
        {{0, 12}, HEX_LINE_RISING, {{0, 12}, {1, 13}, {2, 14}, {3, 15}, {4, 16}}},
        {{0, 4},
         HEX_LINE_RISING,
         {{0, 4}, {1, 5}, {2, 6}, {3, 7}, {4, 8}, {5, 9}, {6, 10}, {7, 11}, {8, 12}}},
        {{0, 8}, HEX_LINE_ROW, {{0, 4}, {0, 6}, {0, 8}, {0, 10}, {0, 12}}},
        // Built through a middle cell, a line still runs from its own first cell.
        {{2, 4}, HEX_LINE_FALLING, {{5, 1}, {4, 2}, {3, 3}, {2, 4}, {1, 5}, {0, 6}}},
        {{4, 8},
         HEX_LINE_FALLING,
         {{8, 4}, {7, 5}, {6, 6}, {5, 7}, {4, 8}, {3, 9}, {2, 10}, {1, 11}, {0, 12}}},
    };
    for (const HexLineCase& c : cases) {
        const auto line = LineOfBoardHex::create(c.start, c.dir);
        EXPECT_EQ(line->getAllPoints(), c.expected) << c.start.row << "," << c.start.col;
        EXPECT_EQ(line->getDirection(), c.dir);
    }
}

TEST(BoardLine, SquareLinesAreWholeRowsAndColumns) {
    const auto row = LineOfBoard1010::create({3, 7}, LINE_ROW);
    const auto col = LineOfBoard1010::create({3, 7}, LINE_COL);
    ASSERT_EQ(row->getAllPoints().size(), 10u);
    ASSERT_EQ(col->getAllPoints().size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(row->getAllPoints()[i], (hexPosition{3, i}));
        EXPECT_EQ(col->getAllPoints()[i], (hexPosition{i, 7}));
    }
}

// Every hex line through a board cell holds that cell and 5 to 9 cells; there are 27 lines.
TEST(BoardLine, HexBoardHasTwentySevenLinesOfFiveToNine) {
    std::vector<LineOfBoardHex> distinct;
    for (const hexPosition& cell : game::getHexGeometry().cells) {
        for (LineDirectionHex dir : {HEX_LINE_RISING, HEX_LINE_ROW, HEX_LINE_FALLING}) {
            LineOfBoardHex line(cell, dir);
            EXPECT_GE(line.getLength(), 5);
            EXPECT_LE(line.getLength(), 9);
            const Cells cells = line.getAllPoints();
            EXPECT_NE(std::find(cells.begin(), cells.end(), cell), cells.end());
            bool known = false;
            for (const LineOfBoardHex& other : distinct) {
                known = known || other.isSameAs(line);
            }
            if (!known) {
                distinct.push_back(line);
            }
        }
    }
    EXPECT_EQ(distinct.size(), 27u);
}

TEST(BoardLine, SameLineWhateverCellItWasBuiltThrough) {
    EXPECT_TRUE(LineOfBoard1010({3, 0}, LINE_ROW).isSameAs(LineOfBoard1010({3, 7}, LINE_ROW)));
    EXPECT_TRUE(LineOfBoard1010({0, 5}, LINE_COL).isSameAs(LineOfBoard1010({9, 5}, LINE_COL)));
    EXPECT_FALSE(LineOfBoard1010({3, 3}, LINE_ROW).isSameAs(LineOfBoard1010({3, 3}, LINE_COL)));
    // Row 3 and column 3 start at different cells, but row 0 and column 0 share (0, 0): only the
    // direction tells them apart.
    EXPECT_FALSE(LineOfBoard1010({0, 0}, LINE_ROW).isSameAs(LineOfBoard1010({0, 0}, LINE_COL)));
    EXPECT_FALSE(LineOfBoard1010({3, 0}, LINE_ROW).isSameAs(LineOfBoard1010({4, 0}, LINE_ROW)));
    EXPECT_TRUE(LineOfBoardHex({5, 1}, HEX_LINE_FALLING)
                    .isSameAs(LineOfBoardHex({0, 6}, HEX_LINE_FALLING)));
    // The row through (0, 4) and the rising diagonal through it start at the same cell and have
    // the same length.
    EXPECT_FALSE(
        LineOfBoardHex({0, 4}, HEX_LINE_ROW).isSameAs(LineOfBoardHex({0, 4}, HEX_LINE_RISING)));
}

TEST(BoardLine, LineWithoutCellsIsNeverTheSame) {
    const LineOfBoard1010 offBoard({12, 0}, LINE_ROW);
    EXPECT_TRUE(offBoard.getAllPoints().empty());
    EXPECT_FALSE(offBoard.isSameAs(offBoard));
    const LineOfBoardHex offHex({9, 4}, HEX_LINE_ROW);
    EXPECT_TRUE(offHex.getAllPoints().empty());
    EXPECT_FALSE(offHex.isSameAs(offHex));
}

} // namespace
