// Screen-shape metrics, board positions and the pictures the factory makes.
#include "app/GameIndex.h"
#include "engine/scene/Menu.h"
#include "rules/BoardGeometry.h"
#include "services/FindUtils.h"
#include "services/LayoutMetrics.h"
#include "tests/services/ServicesFixture.h"

#include <gtest/gtest.h>

namespace {

using servicestest::ServicesTest;

// A screen size and the metrics it must give. Above a height to width ratio of 11:6 the screen is
// long, with a 270 header and its content 165 below the top; otherwise these are 160 and 80, so
// 1920 gives 1840. The banner strip is 270 above 79:45 and 160 up to it. For content, a width of
// 1440 leaves 360 beside the 1080 column, half on either side: 180 to 1260.
struct MetricCase {
    float width, height;
    bool longScreen;
    float headerHeight, headerContentY;
    int bannerHeight;
    float contentLeft, contentRight;
};

// 1080 × 1980 is exactly 11:6 and 1080 × 1896 exactly 79:45: the float ratio rounds up past
// the first threshold and down below the second, and the layouts depend on both roundings.
// A screen wider than the design keeps the content in a centred column of the design's width.
constexpr MetricCase kMetricCases[] = {
    {1080, 1920, false, 160, 1840, 270, 0, 1080}, // 16:9: short header, tall banner strip
    {1080, 2340, true, 270, 2175, 270, 0, 1080},
    {1440, 1920, false, 160, 1840, 160, 180, 1260}, // a tablet's 4:3
    {1080, 1980, true, 270, 1815, 270, 0, 1080},
    {1080, 1896, false, 160, 1816, 160, 0, 1080},
    {1080, 1897, false, 160, 1817, 270, 0, 1080},
    {1080, 1979, false, 160, 1899, 270, 0, 1080},
    {3414, 1920, false, 160, 1840, 160, 1167, 2247}, // a 16:9 landscape window
    {0, 0, false, 160, -80, 160, 0, 0},              // no view yet
};

// Tests the pure calculation, with no window needed. That makes it the place for the 0 × 0 row,
// where height over width has no value and the short-screen metrics are expected.
TEST(LayoutMetrics, ScreenShapesGiveTheirHeaderAndBannerStrip) {
    for (const MetricCase& c : kMetricCases) {
        const game::LayoutMetrics m = game::computeLayoutMetrics(c.width, c.height);
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(m.isLongScreen, c.longScreen);
        EXPECT_EQ(m.headerHeight, c.headerHeight);
        EXPECT_EQ(m.headerContentY, c.headerContentY);
        EXPECT_EQ(m.adBannerHeight, c.bannerHeight);
        EXPECT_EQ(m.contentLeft, c.contentLeft);
        EXPECT_EQ(m.contentRight, c.contentRight);
    }
}

TEST_F(ServicesTest, FindUtilsMeasuresTheRunningWindow) {
    for (const MetricCase& c : kMetricCases) {
        // The zero row means that there is no view, so it cannot be given to useWindow.
        if (c.width == 0) {
            continue;
        }
        // The window is replaced for each row, so a metric remembered from an earlier row would
        // fail here.
        useWindow(int(c.width), int(c.height));
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(FindUtils::isIPhoneX(), c.longScreen);
        EXPECT_EQ(FindUtils::getHeaderHeight(), c.headerHeight);
        EXPECT_EQ(FindUtils::getHeaderContentY(), c.headerContentY);
        EXPECT_EQ(FindUtils::getAdBannerHeight(), c.bannerHeight);
        EXPECT_EQ(FindUtils::getContentLeft(), c.contentLeft);
        EXPECT_EQ(FindUtils::getContentRight(), c.contentRight);
    }
}

// The scale is uniform and taken from one side of the picture. On 1080 × 1920 it is 1920 ÷ 960 =
// 2, which makes the width 540 × 2 = 1080; on 1080 × 2340 it is 1080 ÷ 540 = 2, which makes the
// height 1170 × 2 = 2340. Both pictures then cover their screen exactly.
TEST_F(ServicesTest, BackgroundsFollowTheScreenShapeAndFillIt) {
    addPicture("bg.jpg", 540, 960);
    addPicture("bg_x.jpg", 540, 1170);
    addPicture("index.jpg", 1080, 1920);
    addPicture("index_x.jpg", 1080, 2340);

    useWindow(1080, 1920);
    auto bg = FindUtils::getBg();
    ASSERT_NE(bg, nullptr);
    // The slash in the suffix makes it match the whole file name.
    EXPECT_TRUE(bg->getTexture()->getPath().ends_with("/bg.jpg"));
    EXPECT_FLOAT_EQ(bg->getScaleX(), 2.0f) << "1920 ÷ the picture's height";
    EXPECT_FLOAT_EQ(bg->getScaleY(), 2.0f);
    EXPECT_TRUE(FindUtils::getBgIndex()->getTexture()->getPath().ends_with("/index.jpg"));

    useWindow(1080, 2340);
    // Fetched again after the window changed, since the earlier sprite was made for the short
    // screen.
    bg = FindUtils::getBg();
    ASSERT_NE(bg, nullptr);
    EXPECT_TRUE(bg->getTexture()->getPath().ends_with("/bg_x.jpg"));
    EXPECT_FLOAT_EQ(bg->getScaleX(), 2.0f) << "1080 ÷ the picture's width";
    EXPECT_FLOAT_EQ(bg->getScaleY(), 2.0f);
    auto index = FindUtils::getBgIndex();
    EXPECT_TRUE(index->getTexture()->getPath().ends_with("/index_x.jpg"));
    // The long index picture is already 1080 wide, so it needs no scaling.
    EXPECT_EQ(index->getScaleX(), 1.0f);
}

TEST_F(ServicesTest, NumberedCellPicturesAreNamedWithoutPadding) {
    addPicture("1010_3.png", 100, 100);
    addPicture("hex_12.png", 115, 133);
    useWindow(1080, 1920);
    auto cell = FindUtils::getSprite1010(3);
    auto hex = FindUtils::getHex(12);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(hex, nullptr);
    EXPECT_TRUE(cell->getTexture()->getPath().ends_with("/1010_3.png"));
    EXPECT_TRUE(hex->getTexture()->getPath().ends_with("/hex_12.png"));
    // A missing picture gives a sprite with a placeholder texture, so callers still get a node to
    // place.
    EXPECT_TRUE(FindUtils::getSprite1010(7)->getTexture()->isPlaceholder()) << "no such picture";
}

// The banner is stretched in width alone, 1080 ÷ 540 = 2, and keeps its height, while the dialog
// is scaled evenly.
TEST_F(ServicesTest, StretchedAndScaledPictures) {
    addPicture("banner.png", 540, 200);
    addPicture("dialog.png", 400, 300);
    addPicture("hand.png", 80, 80);
    useWindow(1080, 2340);
    auto banner = FindUtils::getBanner();
    EXPECT_FLOAT_EQ(banner->getScaleX(), 2.0f) << "stretched across the display width";
    EXPECT_FLOAT_EQ(banner->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(FindUtils::getDialog()->getScale(), 2.0f);
    auto hand = FindUtils::getHand();
    EXPECT_EQ(hand->getScale(), 1.0f);
    // The first sprite is still held here, so the second cannot be given the same address by
    // chance.
    EXPECT_NE(FindUtils::getHand().get(), hand.get()) << "a new sprite per call";
    EXPECT_EQ(FindUtils::getHand()->getTexture(), hand->getTexture()) << "one shared texture";
}

// A button's second and third pictures are optional. Close is built from one sprite and reports
// null for the others. Pause has three separate nodes, although a single picture file was added
// for it.
TEST_F(ServicesTest, ButtonGettersUseOneOrThreeSprites) {
    addPicture("btn_close.png", 120, 110);
    addPicture("btn_pause.png", 90, 90);
    useWindow(1080, 1920);
    auto close = FindUtils::getBtnClose();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getContentSize(), eng::Size(120, 110));
    EXPECT_EQ(close->getSelectedImage(), nullptr);
    EXPECT_EQ(close->getDisabledImage(), nullptr);

    auto pause = FindUtils::getBtnPause();
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(pause->getSelectedImage(), nullptr);
    ASSERT_NE(pause->getDisabledImage(), nullptr);
    EXPECT_NE(pause->getSelectedImage(), pause->getNormalImage());
    EXPECT_NE(pause->getDisabledImage(), pause->getSelectedImage());
    EXPECT_EQ(pause->getChildrenCount(), 3u);
}

// FindUtils must agree with the rules about which cells exist, or drawing and play would differ.
// The loops start at -1 so that cells outside the board are compared too.
TEST(FindUtilsBoard, CellQueriesAreTheRulesOwn) {
    for (int row = -1; row <= 10; ++row) {
        for (int col = -1; col <= 18; ++col) {
            EXPECT_EQ(FindUtils::isGridInBoard1010(row, col), game::isGridInBoard1010(row, col));
            EXPECT_EQ(FindUtils::isGridInBoardHex(row, col), game::isGridInBoardHex(row, col));
        }
    }
    // Square cells are 100 apart with the first centre at 90, so index 9 lies at 90 + 9 × 100 =
    // 990.
    EXPECT_EQ(FindUtils::getSprite1010Position(0, 0), eng::Vec2(90, 90));
    EXPECT_EQ(FindUtils::getSprite1010Position(9, 9), eng::Vec2(990, 990));
    EXPECT_EQ(FindUtils::getHexPosition(1, 3), eng::Vec2(253, 166));
    EXPECT_EQ(FindUtils::getHexPosition(4, 8), eng::Vec2(540, 465));
}

} // namespace

namespace {

// A picture that cannot be read (a damaged install) leaves a gap in the menu, not a crash: the
// mode buttons are still there.
TEST_F(ServicesTest, TheMenuIsBuiltWithoutItsPictures) {
    // No picture is added in this test, so whatever the menu loads is missing.
    useWindow(1080, 1920);
    eng::RefPtr<GameIndex> menu = GameIndex::create();
    ASSERT_NE(menu, nullptr);
    // The tag must match the one GameIndex gives its menu. The cast gives null both for a missing
    // child and for one of another type.
    auto* buttons = dynamic_cast<eng::Menu*>(menu->getChildByTag(20001));
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->getChildrenCount(), 2u);
}

} // namespace
