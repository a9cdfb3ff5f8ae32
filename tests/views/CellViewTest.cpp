// The coloured cell of both boards: its children, its clear marks and its highlight fades.
#include "game/views/Sprite1010.h"
#include "game/views/SpriteHex.h"
#include "tests/views/ViewTestSupport.h"

#include <vector>

namespace viewtest {
namespace {

// One board's coloured cell. The two boards share their behaviour and differ in box, sprite centre
// and the opacity a full highlight reaches.
struct CellCase {
    const char* name;
    eng::RefPtr<BoardCellView> (*create)(int row, int col, int colorType);
    eng::Size box;
    eng::Vec2 spriteCentre;
    std::uint8_t highlightTarget;
    // A partial highlight that lands on a whole opacity: frames of fade-in and the opacity then.
    int partialFrames;
    std::uint8_t partialOpacity;
};

// A full fade is 18 frames, so the partial values follow from the target: 128 * 9 / 18 = 64 for
// the square and 255 * 6 / 18 = 85 for the hex. Other frame counts may land between whole
// opacities and make the exact checks fail.
const CellCase kCells[] = {
    {"Square",
     [](int r, int c, int k) -> eng::RefPtr<BoardCellView> { return Sprite1010::create(r, c, k); },
     eng::Size(100, 100), eng::Vec2(50, 50), 128, 9, 64},
    {"Hex",
     [](int r, int c, int k) -> eng::RefPtr<BoardCellView> { return SpriteHex::create(r, c, k); },
     eng::Size(115, 133), eng::Vec2(57, 66), 255, 6, 85},
};

// Names the board in failure messages instead of dumping the bytes.
void PrintTo(const CellCase& c, std::ostream* os) {
    *os << c.name;
}

class CellViewTest : public ViewTest, public ::testing::WithParamInterface<CellCase> {
protected:
    BoardCellView* makeCell(int row = 2, int col = 3, int colorType = 4) {
        return stage(GetParam().create(row, col, colorType));
    }
    // Reads the highlight sprite's own opacity, not the cell's. The child must exist, which the
    // test of the three sprites checks.
    static std::uint8_t highlightOf(BoardCellView* cell) {
        return cell->getChildByTag(BoardCellView::kHighlightTag)->getOpacity();
    }
};

TEST_P(CellViewTest, FreshCellHasItsCellAsMatchAndNoClearMarks) {
    BoardCellView* cell = makeCell(2, 3, 4);
    EXPECT_EQ(cell->getRow(), 2);
    EXPECT_EQ(cell->getCol(), 3);
    EXPECT_EQ(cell->getMatchRow(), 2);
    EXPECT_EQ(cell->getMatchCol(), 3);
    EXPECT_EQ(cell->getColorType(), 4);
    EXPECT_FALSE(cell->isCrushStart());
    EXPECT_FALSE(cell->shouldCrush());
    EXPECT_TRUE(cell->getDistanceToCrushSource().empty());

    // The match position is held apart from the cell's own: moving it to (7, 8) must leave row 2
    // and column 3 alone.
    cell->setMatchRow(7);
    cell->setMatchCol(8);
    EXPECT_EQ(cell->getMatchRow(), 7);
    EXPECT_EQ(cell->getMatchCol(), 8);
    EXPECT_EQ(cell->getRow(), 2);
    EXPECT_EQ(cell->getCol(), 3);
}

TEST_P(CellViewTest, BuildsTheBoxAndItsThreeSprites) {
    BoardCellView* cell = makeCell();
    EXPECT_EQ(cell->getContentSize(), GetParam().box);
    EXPECT_EQ(cell->getAnchorPoint(), eng::Vec2::ANCHOR_MIDDLE);
    EXPECT_FALSE(cell->isIgnoreAnchorPointForPosition());
    EXPECT_TRUE(cell->isCascadeOpacityEnabled());
    ASSERT_EQ(cell->getChildrenCount(), 3u);

    eng::Sprite* colour = spriteOf(cell, BoardCellView::kColorSpriteTag);
    eng::Sprite* highlight = spriteOf(cell, BoardCellView::kHighlightTag);
    eng::Sprite* disabled = spriteOf(cell, BoardCellView::kDisabledTag);
    ASSERT_NE(colour, nullptr);
    ASSERT_NE(highlight, nullptr);
    ASSERT_NE(disabled, nullptr);

    // The real pictures fill the cell box.
    EXPECT_EQ(colour->getContentSize(), GetParam().box);
    for (eng::Sprite* s : {colour, highlight, disabled}) {
        EXPECT_EQ(s->getAnchorPoint(), eng::Vec2::ANCHOR_MIDDLE);
        EXPECT_EQ(s->getPosition(), GetParam().spriteCentre);
        // All three sprites show the same picture; blending, opacity and tint set them apart.
        EXPECT_EQ(s->getTexture(), colour->getTexture());
    }
    EXPECT_EQ(colour->getLocalZOrder(), 200);
    EXPECT_EQ(highlight->getLocalZOrder(), 201);
    EXPECT_EQ(disabled->getLocalZOrder(), 202);

    EXPECT_TRUE(colour->isVisible());
    EXPECT_EQ(colour->getOpacity(), 255);
    EXPECT_EQ(colour->getBlendMode(), eng::BlendMode::Normal);
    EXPECT_TRUE(highlight->isVisible());
    EXPECT_EQ(highlight->getOpacity(), 0);
    EXPECT_EQ(highlight->getBlendMode(), eng::BlendMode::Additive);
    // The overlay is switched by visibility, while the highlight stays visible and is driven by
    // opacity alone.
    EXPECT_FALSE(disabled->isVisible());
    EXPECT_EQ(disabled->getColor(), eng::Color3B(153, 153, 153));
}

TEST_P(CellViewTest, DistancesAreKeptOnceAndAscending) {
    BoardCellView* cell = makeCell();
    // Added out of order on purpose, so keeping the order of insertion would give 3, 1 and fail.
    cell->addDistanceToShape(3);
    cell->addDistanceToShape(1);
    EXPECT_EQ(cell->getDistanceToCrushSource(), (std::vector<int>{1, 3}));
    cell->addDistanceToShape(3);
    cell->addDistanceToShape(1);
    EXPECT_EQ(cell->getDistanceToCrushSource(), (std::vector<int>{1, 3}));
    cell->addDistanceToShape(2);
    cell->addDistanceToShape(0);
    cell->addDistanceToShape(8);
    EXPECT_EQ(cell->getDistanceToCrushSource(), (std::vector<int>{0, 1, 2, 3, 8}));
    EXPECT_TRUE(cell->shouldCrush());

    // A copy: changing it leaves the cell's list alone.
    std::vector<int> copy = cell->getDistanceToCrushSource();
    copy.clear();
    EXPECT_EQ(cell->getDistanceToCrushSource().size(), 5u);
}

TEST_P(CellViewTest, CrushStartIsAMarkOnlyDistancesMakeACellCrush) {
    BoardCellView* cell = makeCell();
    cell->setCrushStart();
    EXPECT_TRUE(cell->isCrushStart());
    EXPECT_FALSE(cell->shouldCrush()); // the mark alone does not put a cell on a clearing line
    // Zero is a real distance: having an entry is what makes the cell crush, whatever its value.
    cell->addDistanceToShape(0);
    EXPECT_TRUE(cell->shouldCrush());
    EXPECT_TRUE(cell->isCrushStart());
}

TEST_P(CellViewTest, EnableTogglesOnlyTheGreyOverlay) {
    BoardCellView* cell = makeCell();
    cell->setEnable(false);
    EXPECT_TRUE(cell->getChildByTag(BoardCellView::kDisabledTag)->isVisible());
    EXPECT_TRUE(cell->getChildByTag(BoardCellView::kColorSpriteTag)->isVisible());
    cell->setEnable(false);
    EXPECT_TRUE(cell->getChildByTag(BoardCellView::kDisabledTag)->isVisible());
    cell->setEnable(true);
    EXPECT_FALSE(cell->getChildByTag(BoardCellView::kDisabledTag)->isVisible());
    EXPECT_TRUE(cell->getChildByTag(BoardCellView::kColorSpriteTag)->isVisible());
    // The overlay must not dim the cell itself, since its opacity cascades to the children.
    EXPECT_EQ(cell->getOpacity(), 255);
}

TEST_P(CellViewTest, FullHighlightAndReturnTakeThreeTenthsOfASecond) {
    BoardCellView* cell = makeCell();
    const std::uint8_t target = GetParam().highlightTarget;
    cell->setHighlight();
    // One frame short of the full 18, the fade stands at 17/18, about 94 percent: near 121 of 128
    // or 241 of 255. That is above the 0.9 bound yet below the target, so the check catches a fade
    // that is too fast or too slow.
    frames(17);
    EXPECT_LT(highlightOf(cell), target);
    EXPECT_GT(highlightOf(cell), target * 0.9);
    frames(1);
    EXPECT_EQ(highlightOf(cell), target);
    frames(30);
    EXPECT_EQ(highlightOf(cell), target); // and stays there

    cell->setNormal();
    // After 17 frames of the return about one eighteenth is left, roughly 7 of 128 or 14 of 255,
    // and the last frame brings it to zero.
    frames(17);
    EXPECT_GT(highlightOf(cell), 0);
    frames(1);
    EXPECT_EQ(highlightOf(cell), 0);
}

TEST_P(CellViewTest, HighlightAgainMidFadeEndsAtTargetInTheRemainingShare) {
    BoardCellView* cell = makeCell();
    const CellCase& c = GetParam();
    cell->setHighlight();
    frames(c.partialFrames);
    ASSERT_EQ(highlightOf(cell), c.partialOpacity);

    // Restarting keeps the opacity reached and needs only what is left of the full 0.3 s.
    cell->setHighlight();
    // The square has 18 - 9 = 9 frames left and the hex 18 - 6 = 12. The steps below add up to
    // that number: for the square 1 + 7 + 1.
    const int remaining = 18 - c.partialFrames;
    frames(1);
    // A fade that restarted from zero would be below the opacity already reached here.
    EXPECT_GT(highlightOf(cell), c.partialOpacity);
    frames(remaining - 2);
    EXPECT_LT(highlightOf(cell), c.highlightTarget);
    frames(1);
    EXPECT_EQ(highlightOf(cell), c.highlightTarget);
}

TEST_P(CellViewTest, NormalFromAPartialHighlightTakesOnlyItsShare) {
    BoardCellView* cell = makeCell();
    const CellCase& c = GetParam();
    cell->setHighlight();
    frames(c.partialFrames);
    ASSERT_EQ(highlightOf(cell), c.partialOpacity);

    // The way back takes as long as the way in did: 64 of 128 is half the fade, so 9 frames, and
    // 85 of 255 is a third, so 6.
    cell->setNormal();
    frames(c.partialFrames - 1);
    EXPECT_GT(highlightOf(cell), 0);
    EXPECT_LT(highlightOf(cell), c.partialOpacity);
    frames(1);
    EXPECT_EQ(highlightOf(cell), 0);
}

TEST_P(CellViewTest, ClearFlashGoesInOutInAndEndsFullyLit) {
    BoardCellView* cell = makeCell();
    // A highlight is left running so that the flash has to replace it; two fades at once would
    // disturb the readings below.
    cell->setHighlight();
    frames(3);
    EXPECT_FLOAT_EQ(cell->setHighlightForCrush(), 0.3f);
    // Each part is 0.1 s; a frame's rounding may leave a part a hair short of its end.
    frames(6);
    EXPECT_GE(highlightOf(cell), 250);
    frames(6);
    EXPECT_LE(highlightOf(cell), 5);
    // The last part is split into five frames and one to show that full light comes only at its
    // end.
    frames(5);
    EXPECT_LT(highlightOf(cell), 255);
    frames(1);
    EXPECT_EQ(highlightOf(cell), 255);
    frames(30);
    EXPECT_EQ(highlightOf(cell), 255); // the interrupted highlight fade is gone for good
}

// Runs each parameterised test above once for each board.
INSTANTIATE_TEST_SUITE_P(BothBoards, CellViewTest, ::testing::ValuesIn(kCells),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewTest, SquareReturnFromTheClearFlashIsSlowerThanFromAHighlight) {
    // The square return is timed against 128, so from the flash's 255 it takes about 0.6 s.
    BoardCellView* cell = stage(Sprite1010::create(0, 0, 1));
    cell->setHighlightForCrush();
    // The flash takes 18 frames and must be over before the return starts, so that the return
    // begins from 255.
    frames(18);
    ASSERT_EQ(cell->getChildByTag(BoardCellView::kHighlightTag)->getOpacity(), 255);
    cell->setNormal();
    // 255 / 128 * 18 is about 35.9 frames, so the highlight is still faintly lit after 35 and gone
    // after the 36th.
    frames(35);
    EXPECT_GT(cell->getChildByTag(BoardCellView::kHighlightTag)->getOpacity(), 0);
    frames(1);
    EXPECT_EQ(cell->getChildByTag(BoardCellView::kHighlightTag)->getOpacity(), 0);
}

} // namespace
} // namespace viewtest
