// The empty board cell of both boards: its pictures, where it stands and its shine.
#include "game/views/Bg1010.h"
#include "game/views/BgHex.h"
#include "tests/views/ViewTestSupport.h"

namespace viewtest {
namespace {

// What one board's empty cell is expected to look like. The create pointer lets the same tests
// build either class through their common base.
struct BackgroundCase {
    const char* name;
    eng::RefPtr<BoardCellBackground> (*create)(int row, int col);
    int row, col;
    eng::Vec2 centre; // in the board cell layer
    eng::Size box;
    eng::Vec2 spriteCentre;
    int backgroundTag; // -1: the square background has none
    std::uint8_t backgroundOpacity;
    int shineTag;
    std::uint8_t shineOpacity;
};

// Row and column differ in each case, so swapping them would move the centre and fail. The hex
// sprite centre is half the box in whole numbers: 115 by 133 gives 57 and 66.
const BackgroundCase kBackgrounds[] = {
    {"Square",
     [](int r, int c) -> eng::RefPtr<BoardCellBackground> { return Bg1010::create(r, c); }, 4, 7,
     eng::Vec2(790, 490), eng::Size(100, 100), eng::Vec2(50, 50), -1, 255, 10001, 216},
    {"Hex", [](int r, int c) -> eng::RefPtr<BoardCellBackground> { return BgHex::create(r, c); }, 1,
     3, eng::Vec2(253, 166), eng::Size(115, 133), eng::Vec2(57, 66), 10001, 192, 10002, 255},
};

// Names the board in failure messages instead of dumping the bytes.
void PrintTo(const BackgroundCase& c, std::ostream* os) {
    *os << c.name;
}

class BoardCellBackgroundTest : public ViewTest,
                                public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(BoardCellBackgroundTest, StandsOnItsCellCentreWithBackgroundAndDarkShine) {
    const BackgroundCase& c = GetParam();
    BoardCellBackground* cell = stage(c.create(c.row, c.col));
    EXPECT_EQ(cell->getRow(), c.row);
    EXPECT_EQ(cell->getCol(), c.col);
    EXPECT_EQ(cell->getPosition(), c.centre);
    EXPECT_EQ(cell->getContentSize(), c.box);
    EXPECT_EQ(cell->getAnchorPoint(), eng::Vec2::ANCHOR_MIDDLE);
    EXPECT_FALSE(cell->isIgnoreAnchorPointForPosition());
    // The count must hold before the children are taken by index below, so a mismatch ends the
    // test here.
    ASSERT_EQ(cell->getChildrenCount(), 2u);

    // Drawing order: background first, shine above it.
    auto* background = dynamic_cast<eng::Sprite*>(cell->getChildren()[0].get());
    auto* shine = dynamic_cast<eng::Sprite*>(cell->getChildren()[1].get());
    ASSERT_NE(background, nullptr);
    ASSERT_NE(shine, nullptr);
    EXPECT_EQ(background->getTag(), c.backgroundTag);
    EXPECT_EQ(background->getLocalZOrder(), 200);
    EXPECT_EQ(background->getOpacity(), c.backgroundOpacity);
    EXPECT_EQ(background->getContentSize(), c.box);
    EXPECT_EQ(shine->getTag(), c.shineTag);
    EXPECT_EQ(shine->getLocalZOrder(), 201);
    // The shine is present from the start but fully transparent, which is how the cell looks
    // unlit.
    EXPECT_EQ(shine->getOpacity(), 0);
    EXPECT_NE(shine->getTexture(), background->getTexture());
    for (eng::Sprite* s : {background, shine}) {
        EXPECT_EQ(s->getAnchorPoint(), eng::Vec2::ANCHOR_MIDDLE);
        EXPECT_EQ(s->getPosition(), c.spriteCentre);
    }
}

// Opacity is read straight after each call, before a frame has run, and again after some frames. A
// fade would fail the first reading or show up as a drift in the later one.
TEST_P(BoardCellBackgroundTest, ShineSwitchesAtOnceWithNoFade) {
    const BackgroundCase& c = GetParam();
    BoardCellBackground* cell = stage(c.create(c.row, c.col));
    // The tag must come from the case: 10001 is the shine on the square board but the background
    // on the hex board.
    eng::Node* shine = cell->getChildByTag(c.shineTag);
    cell->shineForMatch();
    EXPECT_EQ(shine->getOpacity(), c.shineOpacity);
    // A second call on a lit cell must change nothing.
    cell->shineForMatch();
    EXPECT_EQ(shine->getOpacity(), c.shineOpacity);
    frames(10);
    EXPECT_EQ(shine->getOpacity(), c.shineOpacity);
    cell->stopShine();
    EXPECT_EQ(shine->getOpacity(), 0);
    frames(1);
    EXPECT_EQ(shine->getOpacity(), 0);
    // Neither the cell nor its shine may have an action left that could alter the opacity later.
    EXPECT_EQ(cell->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(shine->getNumberOfRunningActions(), 0u);
}

// The case name becomes part of the test name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(BothBoards, BoardCellBackgroundTest, ::testing::ValuesIn(kBackgrounds),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace viewtest
