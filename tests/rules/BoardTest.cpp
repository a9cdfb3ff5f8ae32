// The board value: occupancy by cell, off-board cells and colour types ignored.
#include "rules/Board.h"

#include <gtest/gtest.h>

namespace {

TEST(Board, PlacesOnlyOnBoardCellsWithAColourType) {
    game::Board square(game::getSquareGeometry());
    EXPECT_TRUE(square.place(9, 9, 6));
    EXPECT_FALSE(square.place(9, 10, 1));
    EXPECT_FALSE(square.place(-1, 0, 1));
    EXPECT_FALSE(square.place(0, 0, 0));
    EXPECT_FALSE(square.place(0, 0, 7));
    EXPECT_EQ(square.getOccupiedCount(), 1);
    EXPECT_EQ(square.getColorType(9, 9), 6);
    EXPECT_TRUE(square.isOccupied(9, 9));
    EXPECT_FALSE(square.isEmpty(9, 9));
    EXPECT_FALSE(square.isEmpty(9, 10)); // off the board is not empty
    EXPECT_FALSE(square.isOccupied(9, 10));

    game::Board hex(game::getHexGeometry());
    EXPECT_FALSE(hex.place(1, 4, 1)); // wrong parity
    EXPECT_TRUE(hex.place(4, 16, 2));
    EXPECT_TRUE(hex.place(4, 16, 3)); // recolouring does not count twice
    EXPECT_EQ(hex.getOccupiedCount(), 1);
    hex.remove(4, 16);
    hex.remove(4, 16);
    EXPECT_EQ(hex.getOccupiedCount(), 0);
    EXPECT_TRUE(hex.isEmpty(4, 16));
}

TEST(Board, KnowsWhenItIsFull) {
    game::Board hex(game::getHexGeometry());
    for (const hexPosition& c : game::getHexGeometry().cells) {
        EXPECT_TRUE(hex.hasEmptyCell());
        hex.place(c.row, c.col, 1);
    }
    EXPECT_FALSE(hex.hasEmptyCell());
    hex.clear();
    EXPECT_EQ(hex.getOccupiedCount(), 0);
}

} // namespace
