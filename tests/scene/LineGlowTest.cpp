// The lines a held piece would complete glow before it is dropped, on both boards: exactly the
// cells of those lines, gone when the piece leaves its place or is dropped.
#include "tests/support/GameJourney.h"

#include "game/views/BoardCellView.h"
#include "rules/BoardGeometry.h"
#include "rules/BoardLine.h"
#include "rules/LineOfBoardHex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace gametest {
namespace {

using Cells = std::vector<hexPosition>;

Cells sorted(Cells cells) {
    std::sort(cells.begin(), cells.end(), [](const hexPosition& a, const hexPosition& b) {
        return game::getTagFor(a) < game::getTagFor(b);
    });
    return cells;
}

Cells hexLine(hexPosition through, int direction) {
    return game::BoardLine(game::getHexGeometry(), through, direction).getCells();
}

Cells without(Cells cells, hexPosition gone) {
    cells.erase(std::remove(cells.begin(), cells.end(), gone), cells.end());
    return cells;
}

Cells join(const Cells& a, const Cells& b) {
    Cells all = a;
    for (const hexPosition& cell : b) {
        if (std::find(all.begin(), all.end(), cell) == all.end()) {
            all.push_back(cell);
        }
    }
    return all;
}

struct GlowCase {
    const char* name;
    BoardKind board;
    Cells before;      // the board
    const char* tray;  // slot 0 holds a single cell
    hexPosition drop;  // where slot 0 is held and dropped
    Cells glow;        // the cells of the lines that drop completes
    hexPosition aside; // a place that completes nothing
};
void PrintTo(const GlowCase& c, std::ostream* out) {
    *out << c.name;
}

const hexPosition kHexCentre{4, 8};
const hexPosition kSquareCorner{4, 9};

std::vector<GlowCase> cases() {
    const Cells row4 = squareRows({4});
    const Cells col9 = squareCols({9});
    const Cells hexRow = hexLine(kHexCentre, HEX_LINE_ROW);
    const Cells hexRising = hexLine(kHexCentre, HEX_LINE_RISING);
    const Cells hexFalling = hexLine(kHexCentre, HEX_LINE_FALLING);
    return {
        {"SquareRowAndColumn",
         BoardKind::Square,
         without(join(row4, col9), kSquareCorner),
         "0,1,0,0,2,1,0,3,2",
         kSquareCorner,
         join(row4, col9),
         {0, 0}},
        {"HexRowAndRisingDiagonal",
         BoardKind::Hex,
         without(join(hexRow, hexRising), kHexCentre),
         "4,1,0,4,2,1,4,3,2",
         kHexCentre,
         join(hexRow, hexRising),
         {8, 8}},
        {"HexBothDiagonals",
         BoardKind::Hex,
         without(join(hexRising, hexFalling), kHexCentre),
         "4,1,0,4,2,1,4,3,2",
         kHexCentre,
         join(hexRising, hexFalling),
         {8, 8}},
        // The row is one short at its other end: the drop completes nothing.
        {"SquareNone",
         BoardKind::Square,
         without(without(row4, kSquareCorner), {4, 0}),
         "0,1,0,0,2,1,0,3,2",
         kSquareCorner,
         {},
         {0, 0}},
        {"HexNone",
         BoardKind::Hex,
         without(without(hexRow, kHexCentre), hexRow.front()),
         "4,1,0,4,2,1,4,3,2",
         kHexCentre,
         {},
         {8, 8}},
    };
}

class LineGlow : public ::testing::TestWithParam<GlowCase> {
protected:
    static const Cells& glowOf(const Journey& j) {
        return j.square() ? j.square()->getLineGlowCells() : j.hex()->getLineGlowCells();
    }
    // The highlight overlay of every occupied board cell that is lit, as far as it has faded.
    static Cells litCells(const Journey& j) {
        Cells lit;
        for (const eng::RefPtr<eng::Node>& child : j.boardPieceLayer()->getChildren()) {
            auto* cell = dynamic_cast<BoardCellView*>(child.get());
            if (cell && cell->getChildByTag(BoardCellView::kHighlightTag)->getOpacity() > 0) {
                lit.push_back({cell->getMatchRow(), cell->getMatchCol()});
            }
        }
        return lit;
    }
};

TEST_P(LineGlow, LightsExactlyTheLinesTheDropWouldComplete) {
    const GlowCase& c = GetParam();
    Journey j(Journey::resumed(c.board, boardRecord(c.before), c.tray));
    j.advance(0.3);
    j.pickSlot(0);
    j.moveAnchorTo(c.drop);
    EXPECT_EQ(sorted(glowOf(j)), sorted(c.glow));
    j.advance(0.3);
    // On the board the lit cells are the glowing ones already there; the covered cell shines as
    // the landing place.
    EXPECT_EQ(sorted(litCells(j)), sorted(without(c.glow, c.drop)));

    j.moveAnchorTo(c.aside);
    EXPECT_TRUE(glowOf(j).empty()) << "a place that completes nothing";
    j.advance(0.35);
    EXPECT_TRUE(litCells(j).empty());

    j.moveAnchorTo(c.drop);
    EXPECT_EQ(sorted(glowOf(j)), sorted(c.glow));
    j.release();
    EXPECT_TRUE(glowOf(j).empty()) << "the drop takes the glow away";
    EXPECT_TRUE(j.isOccupied(c.drop.row, c.drop.col));
}

INSTANTIATE_TEST_SUITE_P(Boards, LineGlow, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A piece taken off the board, back over the tray, has no place and no glow.
TEST(LineGlowOff, LeavingTheBoardTakesTheGlowAway) {
    Journey j(Journey::resumed(BoardKind::Square,
                               boardRecord(without(squareRows({4}), kSquareCorner)),
                               "0,1,0,0,2,1,0,3,2"));
    j.advance(0.3);
    j.pickSlot(0);
    j.moveAnchorTo(kSquareCorner);
    EXPECT_EQ(j.square()->getLineGlowCells().size(), 10u);
    j.moveAnchorToWorld(j.slotCentre(2));
    EXPECT_TRUE(j.square()->getLineGlowCells().empty());
    j.release();
    j.advance(0.5);
    EXPECT_FALSE(j.isOccupied(kSquareCorner.row, kSquareCorner.col));
}

// A line that is complete only thanks to a cell a clear is taking away stops glowing when the
// cell goes, though the finger holding the piece has not moved.
TEST(LineGlowOff, ALineThatLosesACellToAClearStopsGlowing) {
    Cells board = without(squareRows({4}), {4, 0});
    board = join(board, without(squareCols({9}), {0, 9}));
    Journey j(Journey::resumed(BoardKind::Square, boardRecord(board), "0,1,0,0,2,1,3,3,2"));
    j.advance(0.3);
    ASSERT_TRUE(j.dragSlotTo(0, {4, 0})) << "completes row 4, whose clear takes (4, 9) too";
    j.pickSlot(1);
    j.moveAnchorTo({0, 9});
    ASSERT_TRUE(j.isOccupied(4, 9)) << "the clear has not reached the column yet";
    EXPECT_EQ(sorted(j.square()->getLineGlowCells()), sorted(squareCols({9})));
    j.advance(1.5);
    EXPECT_FALSE(j.isOccupied(4, 9));
    EXPECT_TRUE(j.square()->getLineGlowCells().empty());
    j.release();
}

} // namespace
} // namespace gametest
