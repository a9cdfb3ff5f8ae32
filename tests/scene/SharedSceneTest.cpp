// Behaviour both play scenes share, run once per board: picking rules, returning pieces, a
// cancelled touch, the refresh and reward flows, and the sounds and ads of a game's start and
// end.
#include "tests/support/GameJourney.h"

#include "data/UserData.h"
#include "game/views/BoardViewStyle.h"
#include "rules/BoardGeometry.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <set>

namespace gametest {
namespace {

struct BoardCase {
    BoardKind board;
    const char* name;
    int singleShape;       // the revive piece
    hexPosition free;      // a cell to drop a single cell on
    hexPosition completes; // fills the last cell of the line rowRecord() leaves open
};
void PrintTo(const BoardCase& c, std::ostream* out) {
    *out << c.name;
}

std::string squareRowRecord() {
    return boardRecord(squareRows({4}, {{4, 9}}));
}

std::string hexRowRecord() {
    // Row 0 of the hex board: (0, 4) to (0, 12); the last cell completes it.
    return "0,4,1,0,6,1,0,8,1,0,10,1";
}

class SharedScene : public ::testing::TestWithParam<BoardCase> {
protected:
    LaunchOptions resumed(const std::string& board, const std::string& tray) const {
        return Journey::resumed(GetParam().board, board, tray);
    }
    std::string rowRecord() const {
        return GetParam().board == BoardKind::Square ? squareRowRecord() : hexRowRecord();
    }
    static int played(Journey& j, const std::string& name) {
        const std::vector<std::string> names = j.audio().getPlayedNames();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    static void refreshNow(Journey& j) {
        if (j.board() == BoardKind::Square) {
            j.square()->onRefreshNow(nullptr);
        } else {
            j.hex()->onRefreshNow(nullptr);
        }
    }
    // The reward of a video that an open offer asked for.
    static void rewardArrives(Journey& j) {
        if (j.board() == BoardKind::Square) {
            j.square()->showWatchDialog(true, 1);
            j.square()->showRewardVideo();
            j.square()->onRewardedVideoWatchedAndroid();
        } else {
            j.hex()->showWatchDialog(true, 1);
            j.hex()->showRewardVideo();
            j.hex()->onRewardedVideoWatchedAndroid();
        }
    }
    // The whole board of the case's kind but for one cell.
    static std::vector<hexPosition> everyCellBut(hexPosition free) {
        const game::BoardGeometry& geometry = GetParam().board == BoardKind::Square
                                                  ? game::getSquareGeometry()
                                                  : game::getHexGeometry();
        std::vector<hexPosition> cells;
        for (const hexPosition& cell : geometry.cells) {
            if (!(cell == free)) {
                cells.push_back(cell);
            }
        }
        return cells;
    }
    static int refreshCount(Journey& j) {
        return j.board() == BoardKind::Square ? j.square()->getRefreshCount()
                                              : j.hex()->getRefreshCount();
    }
};

TEST_P(SharedScene, APieceStillFadingInCannotBePicked) {
    Journey j(resumed("", ""));
    j.step(3);
    ASSERT_EQ(j.trayPieces().size(), 3u);
    ASSERT_LT(j.trayLayer()->getChildByTag(0)->getOpacity(), 255);
    j.harness().touchDown(j.slotCentre(0));
    j.step();
    EXPECT_FALSE(j.draggedAnchorWorld().has_value());
    j.harness().touchUp(j.slotCentre(0));
    j.advance(0.3);
    j.pickSlot(0);
    EXPECT_TRUE(j.draggedAnchorWorld().has_value());
    j.release();
}

TEST_P(SharedScene, ADropOffTheBoardReturnsThePieceAndSavesNothing) {
    Journey j(resumed("", "4,1,0,4,2,1,4,3,2"));
    j.advance(0.3);
    const std::string storedTray = j.storedString("key_shape_info");
    j.pickSlot(0);
    j.moveAnchorToWorld(eng::Vec2(540, 300));
    j.release();
    j.advance(0.3);
    EXPECT_TRUE(j.boardCells().empty());
    ASSERT_EQ(j.trayPieces().size(), 3u);
    EXPECT_EQ(j.trayLayer()->getChildByTag(0)->getPosition(), j.slotCentre(0));
    EXPECT_EQ(j.storedString("key_shape_info"), storedTray);
    EXPECT_TRUE(j.isUserOpEnabled());
}

// There is no cancel handler: the piece stays lifted, the next touch picks nothing, its moves
// carry the piece from the drag anchor and its release drops it.
TEST_P(SharedScene, ACancelledTouchLeavesThePieceLiftedForTheNextTouch) {
    const BoardCase& c = GetParam();
    Journey j(resumed("", "4,1,1"));
    j.advance(0.3);
    j.pickSlot(1);
    j.moveAnchorToWorld(j.cellWorldCentre({2, 8}) + eng::Vec2(0, 30));
    j.harness().touchCancel(eng::Vec2(0, 0));
    j.step();
    const eng::Vec2 lifted = *j.draggedAnchorWorld();
    EXPECT_FALSE(j.isUserOpEnabled());

    // A new touch elsewhere: claimed, no pick; the piece follows its displacement.
    const eng::Vec2 start(100, 900);
    const eng::Vec2 target = j.cellWorldCentre(c.free);
    j.harness().touchDown(start);
    j.step();
    EXPECT_EQ(*j.draggedAnchorWorld(), lifted);
    // The drag anchor is where the piece was picked, so the piece jumps back to it plus this
    // touch's movement: aim from there.
    j.harness().touchMove(start + eng::Vec2(1, 0));
    j.step();
    const eng::Vec2 fromAnchor = *j.draggedAnchorWorld() - eng::Vec2(1, 0);
    const eng::Vec2 end = start + (target - fromAnchor);
    j.harness().touchMove(end);
    j.step();
    j.harness().touchUp(end);
    j.advance(0.3);
    EXPECT_TRUE(j.isOccupied(c.free.row, c.free.col));
}

TEST_P(SharedScene, AFreeRefreshSpendsOneAndDealsAFittingTrayOfThreeColours) {
    LaunchOptions options = resumed("", "4,1,0");
    options.ints["key_store_refresh_time" + Journey::gameName(GetParam().board)] = 1;
    Journey j(options);
    j.advance(0.3);
    j.audio().clear();
    refreshNow(j);
    if (GetParam().board == BoardKind::Hex) {
        // The hex game never has a refresh to spend: the button only clicks.
        EXPECT_EQ(j.audio().getPlayedNames(), std::vector<std::string>{"sound/click.mp3"});
        EXPECT_EQ(j.trayPieces().size(), 3u);
        return;
    }
    EXPECT_EQ(refreshCount(j), 0);
    EXPECT_EQ(played(j, "sound/useitem.mp3"), 1);
    j.advance(0.3);
    const auto tray = j.trayPieces();
    ASSERT_EQ(tray.size(), 3u);
    std::set<int> colours;
    for (const auto& p : tray) {
        colours.insert(p.colorType);
    }
    EXPECT_EQ(colours.size(), 3u);
    EXPECT_EQ(j.storedInt("key_store_refresh_time"), 0);
    EXPECT_FALSE(j.storedBool("key_game_over", true));
    EXPECT_NE(j.storedString("key_shape_info"), "4,1,0");
}

TEST_P(SharedScene, ARewardWithNoPieceFittingRevivesWithThreeSingleCells) {
    const BoardCase& c = GetParam();
    // A full board but for one cell, and a tray piece too big for it.
    Journey j(resumed(boardRecord(everyCellBut(c.free)), "3,1,0,3,2,1,3,3,2"));
    j.advance(0.3);
    ASSERT_FALSE(j.trayPieces()[0].enabled);
    j.audio().clear();
    rewardArrives(j);
    EXPECT_EQ(refreshCount(j), 0) << "never below 0";
    EXPECT_EQ(played(j, "sound/useitem.mp3"), 1);
    EXPECT_EQ(played(j, "sound/extramove.mp3"), 1);
    j.advance(0.3);
    const auto tray = j.trayPieces();
    ASSERT_EQ(tray.size(), 3u);
    std::set<int> colours;
    for (const auto& p : tray) {
        EXPECT_EQ(p.shapeType, c.singleShape);
        colours.insert(p.colorType);
    }
    EXPECT_EQ(colours.size(), 3u);
    EXPECT_TRUE(j.isUserOpEnabled());
    EXPECT_FALSE(j.storedBool("key_game_over", true));
    // And a single cell goes on the last free cell.
    EXPECT_TRUE(j.dragSlotTo(0, c.free));
}

// A reward that replaces the tray while a piece is held over the board takes the piece away:
// it can no longer be dropped, and the cells it would have covered stop shining.
TEST_P(SharedScene, ARewardWhileAPieceIsHeldTakesItAndItsShineAway) {
    const BoardCase& c = GetParam();
    Journey j(resumed("", "0,1,0,0,2,1,0,3,2"));
    j.advance(0.3);
    j.pickSlot(0);
    j.moveAnchorTo(c.free);
    ASSERT_FALSE(j.square() ? j.square()->getMatchedCells().empty()
                            : j.hex()->getMatchedCells().empty());
    rewardArrives(j);
    EXPECT_EQ(j.square() ? static_cast<void*>(j.square()->getDraggedPiece())
                         : static_cast<void*>(j.hex()->getDraggedPiece()),
              nullptr);
    const game::BoardViewStyle& style =
        c.board == BoardKind::Square ? game::getSquareViewStyle() : game::getHexViewStyle();
    for (const auto& bg : j.boardCellLayer()->getChildren()) {
        ASSERT_NE(bg->getChildByTag(style.shineTag), nullptr);
        EXPECT_EQ(bg->getChildByTag(style.shineTag)->getOpacity(), 0);
    }
    j.release();
    j.advance(0.5);
    EXPECT_TRUE(j.boardCells().empty()) << "the taken piece must not reach the board";
}

// A game stored with a tray that fits nowhere (left between a drop and its game-over decision)
// ends when it is resumed, instead of waiting for a move that cannot be made.
TEST_P(SharedScene, AResumedGameWithNoMoveLeftEnds) {
    const BoardCase& c = GetParam();
    Journey j(resumed(boardRecord(everyCellBut(c.free)), "3,1,0,3,2,1,3,3,2"));
    j.step();
    EXPECT_FALSE(j.isUserOpEnabled());
    // The stuck game stays stored through the no-move banner...
    EXPECT_FALSE(j.storedBool("key_game_over", true));
    EXPECT_NE(j.storedString("key_board_info"), "");
    j.advance(0.6);
    EXPECT_NE(j.playLayer()->getChildByTag(game::kNoMoveDialogTag), nullptr);
    // ...and is over once the game-over dialog opens, 2.5 s later (no refresh to offer).
    j.advance(2.6);
    EXPECT_TRUE(j.storedBool("key_game_over", false));
    EXPECT_EQ(j.storedString("key_board_info"), "");
    EXPECT_EQ(j.storedString("key_shape_info"), "");
}

TEST_P(SharedScene, RefreshesAreRefusedWhileAClearsGameOverCheckIsPending) {
    const BoardCase& c = GetParam();
    LaunchOptions options = resumed(rowRecord(), "4,1,0,4,2,1");
    options.ints["key_store_refresh_time" + Journey::gameName(c.board)] = 1;
    Journey j(options);
    j.advance(0.3);
    ASSERT_TRUE(j.dragSlotTo(0, c.completes));
    j.advance(0.5);
    ASSERT_TRUE(j.hasGameOverCheckPending());
    j.audio().clear();
    refreshNow(j);
    EXPECT_TRUE(j.audio().getPlayedNames().empty()) << "not even the click";
}

TEST_P(SharedScene, GameStartAndGameOverSoundsAndAds) {
    const bool square = GetParam().board == BoardKind::Square;
    Journey j(resumed("", ""));
    EXPECT_EQ(played(j, "sound/gamestart.mp3"), square ? 1 : 0);
    EXPECT_EQ(j.host().count("JNI_showBanner"), 1);
    EXPECT_FALSE(UserData::sharedUserData()->isMusicEnable());

    j.audio().clear();
    if (square) {
        j.square()->showGameOver();
    } else {
        j.hex()->showGameOver();
    }
    EXPECT_EQ(played(j, "sound/gameover.mp3"), 1);
    // The game-over dialog asks for an interstitial as it shows; the hex game asks for one
    // more before it opens the dialog.
    EXPECT_EQ(j.host().count("JNI_showFullScreenAd"), square ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, SharedScene,
    ::testing::Values(BoardCase{BoardKind::Square, "Square", 0, {5, 5}, {4, 9}},
                      BoardCase{BoardKind::Hex, "Hex", 4, {4, 8}, {0, 12}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace gametest
