// The first square game is the tutorial: two guided placements on the fixed board, each with
// its clear and score, then the closing message and the records saved at its end.
#include "tests/support/GameJourney.h"

#include "engine/label/Label.h"
#include "rules/GameRecord.h"

#include <gtest/gtest.h>

namespace gametest {
namespace {

int shineOpacity(Journey& j, hexPosition cell) {
    eng::Node* bg = j.boardCellLayer()->getChildByTag(cell.row * 100 + cell.col);
    return bg->getChildByTag(10001)->getOpacity();
}

std::string panelTitle(Journey& j) {
    auto* title = dynamic_cast<eng::Label*>(j.harness().find({1, 10005, 30004, 10001}));
    return title ? title->getString() : "";
}

std::string encodedBoard(Journey& j) {
    std::vector<game::BoardRecordCell> cells;
    for (const auto& c : j.boardCells()) {
        cells.push_back({c.row, c.col, c.colorType});
    }
    return game::encodeIntList(game::makeBoardRecord(cells));
}

TEST(SquareTutorial, FirstLaunchGuidesTwoPlacementsAndSavesAtItsEnd) {
    Journey j(LaunchOptions{});
    j.advance(0.3);
    ASSERT_TRUE(j.isGuideRunning());
    EXPECT_EQ(j.guideStep(), 0);
    EXPECT_EQ(j.boardCells().size(), 23u);
    const std::vector<Journey::PieceInfo> tutorialTray{{4, 1, 0, true}, {16, 2, 1, true}};
    EXPECT_EQ(j.trayPieces(), tutorialTray);
    EXPECT_EQ(panelTitle(j), "Let's Play!");
    for (hexPosition target : {hexPosition{1, 8}, {2, 8}, {3, 8}}) {
        EXPECT_EQ(shineOpacity(j, target), 216);
    }
    ASSERT_NE(j.harness().find({1, 10005, 30003}), nullptr) << "the hand";
    // The panel stands 200 above the board's centre.
    EXPECT_NEAR(j.harness().find({1, 10005, 30004})->getPositionY(),
                200 + j.boardCellLayer()->getPositionY(), 1e-3);

    // Dragging over other cells lights nothing: the board keeps showing the step's targets.
    j.pickSlot(0);
    j.moveAnchorTo({5, 5});
    EXPECT_EQ(shineOpacity(j, {5, 5}), 0);
    EXPECT_EQ(shineOpacity(j, {2, 8}), 216);
    j.release();
    j.advance(0.3);

    // The wrong piece cannot be picked, and the pause button does nothing.
    j.audio().clear();
    j.pickSlot(1);
    EXPECT_EQ(j.square()->getDraggedPiece(), nullptr);
    j.release();
    j.harness().tap(eng::Vec2(1080 - 100, 1840));
    EXPECT_TRUE(j.audio().getPlayedNames().empty());

    // One column off the targets: the piece goes back, nothing changes.
    EXPECT_FALSE(j.dragSlotTo(0, {1, 7}));
    j.advance(0.3);
    EXPECT_EQ(j.boardCells().size(), 23u);
    EXPECT_EQ(j.trayPieces(), tutorialTray);
    EXPECT_EQ(j.storedString("key_board_info"), "");

    // On the targets: row 2 clears for 200, and step 1 starts a second after its last cell.
    ASSERT_TRUE(j.dragSlotTo(0, {1, 8}));
    j.advance(0.25 + 0.3 + 8 * 0.06 + 0.05);
    EXPECT_EQ(j.score(), 200);
    EXPECT_EQ(j.guideStep(), 1);
    EXPECT_EQ(shineOpacity(j, {4, 9}), 0) << "step 1 is not shown yet";
    j.advance(1.0);
    EXPECT_EQ(shineOpacity(j, {4, 9}), 216);
    EXPECT_EQ(shineOpacity(j, {1, 8}), 0);
    EXPECT_EQ(panelTitle(j), "Nice Move!");
    EXPECT_EQ(j.storedString("key_board_info"), "") << "nothing is saved during the tutorial";
    EXPECT_EQ(j.storedInt("plumtide_key_best_score"), 0);

    // The corner piece completes column 9 and row 4 at once: 19 cells for 760.
    ASSERT_TRUE(j.dragSlotTo(1, {2, 9}));
    j.advance(0.3);
    EXPECT_FALSE(j.isGuideRunning());
    EXPECT_EQ(j.guideStep(), 2);
    j.advance(1.0);
    EXPECT_EQ(j.score(), 200 + 760);
    EXPECT_EQ(j.storedInt("key_store_score"), 200 + 760);
    EXPECT_EQ(j.boardCells().size(), 2u);
    EXPECT_EQ(j.storedString("key_board_info"), encodedBoard(j));
    // The refill after the second drop is the tray a resumed game finds.
    ASSERT_EQ(j.trayPieces().size(), 3u);
    EXPECT_NE(j.storedString("key_shape_info"), "");

    // The closing message fades in after the clear and out five seconds later.
    j.advance(1.0);
    auto* panel = j.harness().find({1, 10005, 30004});
    EXPECT_EQ(panelTitle(j), "Welcome to Tilmoran!");
    EXPECT_EQ(panel->getOpacity(), 255);
    j.advance(5.3);
    EXPECT_EQ(panel->getOpacity(), 0);

    // From now on the game is an ordinary one: the pause button clicks.
    j.audio().clear();
    j.harness().tap(eng::Vec2(1080 - 100, 1840));
    EXPECT_EQ(j.audio().getPlayedNames(), std::vector<std::string>{"sound/click.mp3"});
}

TEST(SquareTutorial, QuittingHalfWayStartsAnOrdinaryGameOnANewBoardNextTime) {
    testsupport::TempDir data;
    LaunchOptions options;
    options.dataDir = data.path();
    {
        Journey first(options);
        first.advance(0.3);
        ASSERT_TRUE(first.dragSlotTo(0, {1, 8}));
        first.advance(0.7);
        EXPECT_GT(first.score(), 0);
    }
    Journey again(options);
    again.advance(0.3);
    EXPECT_FALSE(again.isGuideRunning());
    EXPECT_TRUE(again.boardCells().empty());
    EXPECT_EQ(again.score(), 0);
    EXPECT_EQ(again.trayPieces().size(), 3u);
}

} // namespace
} // namespace gametest
