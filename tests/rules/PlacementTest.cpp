// The placement test: the drop tolerance of each board, the walk order on borders, pieces that
// land partly off the board, and the tutorial's demand for exact targets.
#include "rules/Placement.h"

#include "tests/rules/RulesTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using Cells = std::vector<hexPosition>;

game::BoardPoint offset(game::BoardPoint p, float dx, float dy) {
    return {p.x + dx, p.y + dy};
}

game::Placement placeSquare(const game::Board& board, int type, game::BoardPoint anchor,
                            std::optional<std::span<const hexPosition>> guide = std::nullopt) {
    return game::findPlacement(board, game::getSquareRules(),
                               game::getSquareCatalogue().getCells(type), anchor, guide);
}

game::Placement placeHex(const game::Board& board, int type, game::BoardPoint anchor) {
    return game::findPlacement(board, game::getHexRules(), game::getHexCatalogue().getCells(type),
                               anchor);
}

struct BorderCase {
    const char* what;
    Cells occupied;
    float dx;
    float dy;
    std::optional<hexPosition> anchorCell;
};

// The anchor sits on the border of (4, 3); differences of exactly 50 reach both neighbours and
// the walk (row 0 first, columns ascending) takes the first empty one.
TEST(Placement, SquareToleranceOnCellBorders) {
    const BorderCase cases[] = {
        {"centre", {}, 0, 0, hexPosition{4, 3}},
        {"50 right, both free", {}, 50, 0, hexPosition{4, 3}},
        {"50 right, left taken", {{4, 3}}, 50, 0, hexPosition{4, 4}},
        {"50 right, both taken", {{4, 3}, {4, 4}}, 50, 0, std::nullopt},
        {"50 left, both free", {}, -50, 0, hexPosition{4, 2}},
        {"50 up, both free", {}, 0, 50, hexPosition{4, 3}},
        {"50 up, lower taken", {{4, 3}}, 0, 50, hexPosition{5, 3}},
        {"corner, three taken", {{4, 3}, {4, 4}, {5, 3}}, 50, 50, hexPosition{5, 4}},
        {"corner, lower row taken", {{4, 3}, {4, 4}}, 50, 50, hexPosition{5, 3}},
        {"just past 50 reaches only the next cell", {{4, 4}}, 50.01f, 0, std::nullopt},
        {"off the board's left edge", {}, -140.0f - 3 * 100.0f, 0, std::nullopt},
    };
    for (const BorderCase& c : cases) {
        const game::Board board = rules_test::makeBoard(game::getSquareGeometry(), c.occupied);
        const game::Placement p =
            placeSquare(board, 0, offset(game::getSprite1010Position(4, 3), c.dx, c.dy));
        if (c.anchorCell) {
            ASSERT_TRUE(p.isAccepted) << c.what;
            EXPECT_EQ(p.cells, Cells{*c.anchorCell}) << c.what;
        } else {
            EXPECT_FALSE(p.isAccepted) << c.what;
            EXPECT_TRUE(p.cells.empty()) << c.what;
        }
    }
}

// The first empty cell in reach takes the anchor even when the rest of the piece is blocked
// there and would fit on the next cell in reach.
TEST(Placement, WalkEndsAtTheFirstFreeCellInReach) {
    const game::Board board = rules_test::makeBoard(game::getSquareGeometry(), {{5, 3}});
    const auto anchor = offset(game::getSprite1010Position(4, 3), 50, 0);
    const game::Placement p = placeSquare(board, 2, anchor); // vertical domino
    EXPECT_FALSE(p.isAccepted);
    EXPECT_TRUE(p.cells.empty());
}

TEST(Placement, PieceHangingOffTheBoardDoesNotLand) {
    const game::Board board(game::getSquareGeometry());
    // A horizontal 3 anchored at column 8 would put its last cell at column 10.
    EXPECT_TRUE(placeSquare(board, 3, game::getSprite1010Position(4, 8)).cells.empty());
    const game::Placement atSeven = placeSquare(board, 3, game::getSprite1010Position(4, 7));
    EXPECT_TRUE(atSeven.isAccepted);
    EXPECT_EQ(atSeven.cells, (Cells{{4, 7}, {4, 8}, {4, 9}}));
}

// Square type 16 is anchored on its bottom-right cell, so its other cells reach left and up.
TEST(Placement, PieceCellsFollowTheAnchorOffsets) {
    const game::Board board(game::getSquareGeometry());
    const game::Placement p = placeSquare(board, 16, game::getSprite1010Position(0, 7));
    ASSERT_TRUE(p.isAccepted);
    EXPECT_EQ(p.cells, (Cells{{0, 7}, {1, 7}, {2, 5}, {2, 6}, {2, 7}}));
}

TEST(Placement, PieceBlockedByAnOccupiedCell) {
    const game::Board board = rules_test::makeBoard(game::getSquareGeometry(), {{2, 6}});
    EXPECT_TRUE(placeSquare(board, 16, game::getSprite1010Position(0, 7)).cells.empty());
}

struct HexReachCase {
    float dx;
    float dy;
    bool reaches;
};

// Straight-line distance strictly below 57.5 from a free cell's centre.
TEST(Placement, HexToleranceIsARadius) {
    const HexReachCase cases[] = {
        {57.4f, 0, true},        {57.5f, 0, false},  {-57.4f, 0, true},
        {0, 57.4f, true},        {0, -57.5f, false}, {40.58f, 40.58f, true}, // 57.39
        {40.66f, 40.66f, false}, {0, 0, true},
    };
    const game::Board board(game::getHexGeometry());
    for (const HexReachCase& c : cases) {
        const game::Placement p =
            placeHex(board, 4, offset(game::getHexPosition(4, 8), c.dx, c.dy));
        EXPECT_EQ(p.isAccepted, c.reaches) << c.dx << "," << c.dy;
        if (c.reaches) {
            EXPECT_EQ(p.cells, (Cells{{4, 8}}));
        }
    }
}

TEST(Placement, HexRowPieceMustLandWhole) {
    const game::Board board(game::getHexGeometry());
    // (0, 12) is on the board but (0, 14) is not.
    EXPECT_TRUE(placeHex(board, 1, game::getHexPosition(0, 10)).cells.empty());
    const game::Placement fromLeft = placeHex(board, 1, game::getHexPosition(0, 4));
    ASSERT_TRUE(fromLeft.isAccepted);
    EXPECT_EQ(fromLeft.cells, (Cells{{0, 4}, {0, 6}, {0, 8}, {0, 10}}));
}

TEST(Placement, GuideAcceptsOnlyItsTargets) {
    const game::Board board(game::getSquareGeometry());
    const Cells targets = {{1, 8}, {2, 8}, {3, 8}};
    const auto onTargets = placeSquare(board, 4, game::getSprite1010Position(1, 8), targets);
    EXPECT_TRUE(onTargets.isAccepted);
    // A whole landing elsewhere keeps its cells (the scene keeps the match values) but is refused.
    const auto oneOff = placeSquare(board, 4, game::getSprite1010Position(1, 7), targets);
    EXPECT_FALSE(oneOff.isAccepted);
    EXPECT_EQ(oneOff.cells, (Cells{{1, 7}, {2, 7}, {3, 7}}));
    const auto offBoard = placeSquare(board, 4, game::getSprite1010Position(8, 8), targets);
    EXPECT_FALSE(offBoard.isAccepted);
    EXPECT_TRUE(offBoard.cells.empty());
}

TEST(Placement, SameCellListIgnoresOrder) {
    EXPECT_TRUE(game::isSameCellList(Cells{{1, 2}, {3, 4}}, Cells{{3, 4}, {1, 2}}));
    EXPECT_FALSE(game::isSameCellList(Cells{{1, 2}, {3, 4}}, Cells{{1, 2}}));
    EXPECT_FALSE(game::isSameCellList(Cells{{1, 2}, {3, 4}}, Cells{{1, 2}, {3, 5}}));
    EXPECT_TRUE(game::isSameCellList(Cells{}, Cells{}));
}

} // namespace
