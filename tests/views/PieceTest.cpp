// The draggable piece of both boards: its cells, sizes and looks, the lift, the grey look and
// the random draw of its shape.
#include "game/views/Shape1010.h"
#include "game/views/ShapeHex.h"
#include "rules/Pcg32.h"
#include "rules/RandomRange.h"
#include "rules/ShapeCatalogue.h"
#include "services/Utils.h"
#include "tests/views/ViewTestSupport.h"

#include <cstdint>
#include <vector>

// Checks the draggable piece of the square and the hex board with shared tables of cases, where a
// PieceMaker picks the board and the numbers follow from the cell sizes. Cells sit at scale 0.6 in
// the tray and 0.85 when lifted, and the piece works out their positions for both looks. The
// animation tests step frames of 1/60 s, and the random test compares the draw with a generator of
// its own. This printer makes GoogleTest show cell positions readably when a comparison fails; it
// sits outside the test namespace, next to its type, because it is found by argument-dependent
// lookup.
inline void PrintTo(const hexPosition& p, std::ostream* os) {
    *os << "(" << p.row << ", " << p.col << ")";
}

namespace viewtest {
namespace {

using PieceMaker = eng::RefPtr<BoardPiece> (*)(int shapeType, int colorType);

// The two makers return the common base pointer, so that one function pointer type fits both
// boards in a table.
eng::RefPtr<BoardPiece> makeSquare(int shapeType, int colorType) {
    return Shape1010::createShape(shapeType, colorType);
}
eng::RefPtr<BoardPiece> makeHex(int shapeType, int colorType) {
    return ShapeHex::createShape(shapeType, colorType);
}

// Compares with a tolerance because hex positions are sums of fractions such as 34.5 and 59.85,
// which floats don't hold exactly.
void expectVec2(const eng::Vec2& actual, const eng::Vec2& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

class PieceTest : public ViewTest {};

// A square piece's box spans only the centres of its outer cells, at a tray pitch of 100 x 0.6 =
// 60: five in a row give 4 x 60 = 240, and one cell gives 0. A hex piece's box takes in whole
// cells of 69 x 79.8, with rows 59.85 apart: the diagonal over four rows is 79.8 + 3 x 59.85 =
// 259.35 high.
TEST_F(PieceTest, ContentSizeFollowsTheShapesExtent) {
    struct Case {
        const char* name;
        PieceMaker make;
        int shapeType;
        float width, height;
    };
    const Case cases[] = {
        {"square single", makeSquare, 0, 0, 0},
        {"square horizontal 2", makeSquare, 1, 60, 0},
        {"square horizontal 5", makeSquare, 7, 240, 0},
        {"square vertical 5", makeSquare, 8, 0, 240},
        {"square corner top-right", makeSquare, 16, 120, 120},
        {"square 3 x 3", makeSquare, 18, 120, 120},
        {"hex single", makeHex, 4, 69, 79.8f},
        {"hex row of 4", makeHex, 1, 276, 79.8f},
        {"hex falling diagonal", makeHex, 0, 172.5f, 259.35f},
        {"hex row of 3 with one below", makeHex, 15, 207, 139.65f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardPiece* piece = stage(c.make(c.shapeType, 2));
        EXPECT_NEAR(piece->getContentSize().width, c.width, 1e-3);
        EXPECT_NEAR(piece->getContentSize().height, c.height, 1e-3);
    }
}

TEST_F(PieceTest, OneCellSquarePieceIsEmptyBoxWithItsCellOnTheAnchor) {
    // The explicit conversion to the base makes stage() return a BoardPiece pointer.
    BoardPiece* piece = stage(eng::RefPtr<BoardPiece>(Shape1010::createSingle(5)));
    EXPECT_EQ(piece->getShapeType(), 0);
    EXPECT_EQ(piece->getContentSize(), eng::Size(0, 0));
    ASSERT_EQ(piece->getChildrenCount(), 1u);
    // In a box of size 0 the anchor point is the origin whatever the anchor, so the cell's centre
    // falls exactly on the piece's position.
    EXPECT_EQ(piece->getChildren()[0]->getPosition(), piece->getAnchorPointInPoints());
    // Whatever anchor the tray gives it.
    piece->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    piece->setPosition(300, 400);
    expectVec2(piece->getChildren()[0]->convertToWorldSpaceAR(eng::Vec2()), eng::Vec2(300, 400),
               "cell centre");
}

TEST_F(PieceTest, SingleHexPieceIsTypeFourAndCentredInItsBox) {
    auto piece = ShapeHex::createSingle(3);
    EXPECT_EQ(piece->getShapeType(), 4);
    ASSERT_EQ(piece->getSprites().size(), 1u);
    // Half of the tray-size cell, 69 x 79.8.
    expectVec2(piece->getSprites()[0]->getPosition(), eng::Vec2(34.5f, 39.9f), "cell");
}

TEST_F(PieceTest, CellsFollowTheCatalogueInOrderAtTrayScale) {
    struct Case {
        const char* name;
        PieceMaker make;
        const game::ShapeCatalogue& catalogue;
    };
    const Case cases[] = {
        {"square", makeSquare, game::getSquareCatalogue()},
        {"hex", makeHex, game::getHexCatalogue()},
    };
    for (const Case& c : cases) {
        // Runs through the whole catalogue, so a shape added there is covered without a change
        // here.
        for (int type = 0; type < c.catalogue.getCount(); ++type) {
            SCOPED_TRACE(std::string(c.name) + " type " + std::to_string(type));
            BoardPiece* piece = stage(c.make(type, 6));
            const game::ShapeCells cells = c.catalogue.getCells(type);
            EXPECT_EQ(piece->getShapeType(), type);
            EXPECT_EQ(piece->getColorType(), 6);
            EXPECT_TRUE(piece->isEnable());
            EXPECT_EQ(piece->getAnchorPoint(), eng::Vec2(0.5f, 0.0f));
            EXPECT_TRUE(piece->isCascadeOpacityEnabled());
            // Order counts as well as content: the loop below pairs child i with catalogue cell i.
            EXPECT_EQ(piece->getSpritePositions(),
                      std::vector<hexPosition>(cells.begin(), cells.end()));
            ASSERT_EQ(piece->getChildrenCount(), cells.size());
            for (std::size_t i = 0; i < cells.size(); ++i) {
                auto* cell = dynamic_cast<BoardCellView*>(piece->getChildren()[i].get());
                ASSERT_NE(cell, nullptr);
                EXPECT_EQ(cell->getRow(), cells[i].row);
                EXPECT_EQ(cell->getCol(), cells[i].col);
                EXPECT_EQ(cell->getColorType(), 6);
                EXPECT_EQ(cell->getLocalZOrder(), 0);
                EXPECT_EQ(cell->getTag(), eng::Node::INVALID_TAG);
                EXPECT_FLOAT_EQ(cell->getScale(), 0.6f);
                EXPECT_EQ(cell->getPosition(),
                          piece->getPositionDefault(cells[i].row, cells[i].col));
                EXPECT_TRUE(cell->getChildByTag(BoardCellView::kColorSpriteTag)->isVisible());
            }
        }
    }
}

// Both boards share the BoardCellView base, so the tests that go through it would not notice a
// piece built from the other board's cells.
TEST_F(PieceTest, TwinsHoldTheirOwnCellClass) {
    auto square = Shape1010::createShape(18, 1);
    auto hex = ShapeHex::createShape(3, 1);
    EXPECT_EQ(square->getSprites().size(), 9u);
    EXPECT_EQ(hex->getSprites().size(), 4u);
    for (const auto& child : square->getChildren()) {
        EXPECT_NE(dynamic_cast<Sprite1010*>(child.get()), nullptr);
    }
    for (const auto& child : hex->getChildren()) {
        EXPECT_NE(dynamic_cast<SpriteHex*>(child.get()), nullptr);
    }
}

// Selecting spreads the cells from tray pitch to full pitch about the centre of the box, so outer
// cells may leave it and get negative coordinates. The lone hex cell shows it: the box centre is
// (103.5, 69.825) and the tray offset (34.5, -29.925); divided by 0.6 that is (57.5, -49.875),
// which gives (161, 19.95). Rows count upwards, and a hex column is half a cell wide.
TEST_F(PieceTest, TrayAndSelectedLooksPlaceCellsAtScaledAndFullPitch) {
    struct Case {
        const char* name;
        PieceMaker make;
        int shapeType, row, col;
        eng::Vec2 tray, selected;
    };
    const Case cases[] = {
        {"square single", makeSquare, 0, 0, 0, {0, 0}, {0, 0}},
        {"square horizontal 2, right cell", makeSquare, 1, 0, 1, {60, 0}, {80, 0}},
        {"square corner anchor", makeSquare, 16, 0, 2, {120, 0}, {160, -40}},
        {"square corner top-left", makeSquare, 16, 2, 0, {0, 120}, {-40, 160}},
        {"square 3 x 3 middle", makeSquare, 18, 1, 1, {60, 60}, {60, 60}},
        {"hex single", makeHex, 4, 0, 0, {34.5f, 39.9f}, {34.5f, 39.9f}},
        {"hex row of 3 with one below, lone cell", makeHex, 15, 0, 3, {138, 39.9f}, {161, 19.95f}},
        {"hex row of 3 with one below, left", makeHex, 15, 1, 0, {34.5f, 99.75f}, {-11.5f, 119.7f}},
        {"hex falling diagonal, bottom", makeHex, 0, 0, 3, {138, 39.9f}, {172.5f, -19.95f}},
        {"hex falling diagonal, top", makeHex, 0, 3, 0, {34.5f, 219.45f}, {0, 279.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardPiece* piece = stage(c.make(c.shapeType, 1));
        expectVec2(piece->getPositionDefault(c.row, c.col), c.tray, "tray look");
        expectVec2(piece->getPositionSelected(c.row, c.col), c.selected, "selected look");
    }
}

TEST_F(PieceTest, SelectLiftsTheMiddleRowAboveTheFingerAndUnselectBringsItBack) {
    struct Case {
        const char* name;
        PieceMaker make;
        int shapeType;
        // Both shapes have three rows, so row 1 lies at half the height of the box.
        int middleRow;
        // The lift base is 200 for the square board and 133 for the hex board. The 3 x 3 piece
        // thus rises by 250 + 200 + 60 - 300 = 210.
        float lift;           // touch y + lift base + H/2 - piece y
        float middleRowAbove; // lift base + H/2, from the touch point
        std::uint8_t highlightAfterMove;
    };
    const Case cases[] = {
        // H = 120: 250 + 200 + 60 - 300.
        {"square 3 x 3", makeSquare, 18, 1, 210, 260, 64},
        // H = 199.5: 250 + 133 + 99.75 - 300.
        {"hex rhombus", makeHex, 3, 1, 182.75f, 232.75f, 127},
    };
    const float touchY = 250;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardPiece* piece = stage(c.make(c.shapeType, 2));
        // The lift relies on this anchor. Under the default (0.5, 0) the box would start at the
        // piece's y instead of H/2 below it, and the middle row would end H/2 too high.
        piece->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE); // as the tray holds its pieces
        piece->setPosition(540, 300);
        piece->onSelect(touchY);
        // After one frame the scale must lie strictly between the two looks, which shows that the
        // cells grow gradually and don't jump.
        frames(1);
        for (BoardCellView* cell : piece->getCells()) {
            EXPECT_LT(cell->getScale(), 0.85f);
            EXPECT_GT(cell->getScale(), 0.6f);
        }
        frames(8); // 0.15 s
        for (BoardCellView* cell : piece->getCells()) {
            // The piece itself stays where it is and its cells move inside it, so the lift is
            // added to each cell's local position.
            const eng::Vec2 expected =
                piece->getPositionSelected(cell->getRow(), cell->getCol()) + eng::Vec2(0, c.lift);
            expectVec2(cell->getPosition(), expected, "lifted cell");
            EXPECT_FLOAT_EQ(cell->getScale(), 0.85f);
            // Read at the moment the move ends. The two boards differ here, about a quarter of
            // full opacity against half, so the value comes from the table.
            EXPECT_EQ(cell->getChildByTag(BoardCellView::kHighlightTag)->getOpacity(),
                      c.highlightAfterMove);
            if (cell->getRow() == c.middleRow) {
                // For the 3 x 3 piece the box starts at 300 - 60 = 240 and the middle cell sits at
                // 60 + 210 within it, so it lands at 510, which is 260 above the touch.
                EXPECT_NEAR(cell->convertToWorldSpaceAR(eng::Vec2()).y, touchY + c.middleRowAbove,
                            1e-3);
            }
        }

        piece->onUnSelect();
        frames(9);
        for (BoardCellView* cell : piece->getCells()) {
            expectVec2(cell->getPosition(),
                       piece->getPositionDefault(cell->getRow(), cell->getCol()),
                       "cell back in the tray look");
            EXPECT_FLOAT_EQ(cell->getScale(), 0.6f);
        }
        // The highlight is given 18 frames to go out, twice as long as the cells need to return.
        frames(9);
        for (BoardCellView* cell : piece->getCells()) {
            EXPECT_EQ(cell->getChildByTag(BoardCellView::kHighlightTag)->getOpacity(), 0);
        }
    }
}

TEST_F(PieceTest, DisabledPieceIsGreyedButKeepsItsOpacity) {
    for (PieceMaker make : {makeSquare, makeHex}) {
        BoardPiece* piece = stage(make(3, 4));
        piece->setEnable(false);
        EXPECT_FALSE(piece->isEnable());
        // The grey look is an overlay on each cell above the still visible colour picture. The
        // piece's opacity stays free for fades.
        EXPECT_EQ(piece->getOpacity(), 255);
        for (BoardCellView* cell : piece->getCells()) {
            EXPECT_TRUE(cell->getChildByTag(BoardCellView::kDisabledTag)->isVisible());
            EXPECT_TRUE(cell->getChildByTag(BoardCellView::kColorSpriteTag)->isVisible());
        }
        piece->setEnable(true);
        EXPECT_TRUE(piece->isEnable());
        for (BoardCellView* cell : piece->getCells()) {
            EXPECT_FALSE(cell->getChildByTag(BoardCellView::kDisabledTag)->isVisible());
        }
    }
}

TEST_F(PieceTest, FadingThePieceFadesItsCellsPictures) {
    BoardPiece* piece = stage(makeHex(1, 2));
    piece->setOpacity(102);
    for (BoardCellView* cell : piece->getCells()) {
        // The value has to pass through two levels, from the piece to the cell and from the cell
        // to its picture, so it fails if either stops cascading.
        EXPECT_EQ(cell->getChildByTag(BoardCellView::kColorSpriteTag)->getDisplayedOpacity(), 102);
    }
}

TEST_F(PieceTest, SlotIndexIsKept) {
    auto piece = Shape1010::createShape(5, 1);
    piece->setPositionIndex(2);
    EXPECT_EQ(piece->getPositionIndex(), 2);
}

TEST_F(PieceTest, RandomShapeIsOneDrawOverTheWholeCatalogue) {
    struct Case {
        const char* name;
        // The lambdas capture nothing and name the base as return type, so they convert to this
        // plain function pointer.
        eng::RefPtr<BoardPiece> (*createRandom)(int colorType);
        // Written out and not read from the catalogue: another size changes which shape a seed
        // draws, and this test then fails until the number is updated.
        int catalogueSize;
    };
    const Case cases[] = {
        {"square", [](int k) -> eng::RefPtr<BoardPiece> { return Shape1010::createRandom(k); }, 19},
        {"hex", [](int k) -> eng::RefPtr<BoardPiece> { return ShapeHex::createRandom(k); }, 21},
    };
    for (const Case& c : cases) {
        for (unsigned seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
            // A separate generator with the game's sequence predicts the draws, leaving the shared
            // one behind Utils untouched.
            game::Pcg32 stream(seed, game::kGameRandomSequence);
            const int first = int(stream.nextBelow(std::uint32_t(c.catalogueSize)));
            const int second = int(stream.nextBelow(1000));
            // Has to come right before the creation, since any draw in between would shift the
            // shape.
            Utils::seedRandom(seed);
            auto piece = c.createRandom(5);
            EXPECT_EQ(piece->getShapeType(), first);
            EXPECT_EQ(piece->getColorType(), 5);
            // The shared generator must now give the second number of the stream. Had
            // createRandom() drawn a colour as well, this would be the third.
            EXPECT_EQ(Utils::randRange(0, 999), second); // nothing else was drawn
        }
    }
}

} // namespace
} // namespace viewtest
