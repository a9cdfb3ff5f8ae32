// Behaviour both play scenes share, run once per board: picking rules, returning pieces, a
// cancelled drag, the refresh and reward flows, and the sounds and ads of a game's start and
// end.
#include "tests/support/GameJourney.h"

#include "data/UserData.h"
#include "engine/label/Label.h"
#include "game/scene/BoardSceneLayout.h"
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

// A drag the system takes away (focus lost, minimised, the background, a cancelled touch)
// puts the piece back in its slot as an invalid drop does; the next touch starts fresh and
// moves only what it picks itself, so no piece lands where the player never aimed.
TEST_P(SharedScene, ACancelledDragReturnsThePieceAndTheNextTouchStartsFresh) {
    const BoardCase& c = GetParam();
    Journey j(resumed("", "4,1,1"));
    j.advance(0.3);
    const std::string storedTray = j.storedString("key_shape_info");
    j.pickSlot(1);
    j.moveAnchorToWorld(j.cellWorldCentre({2, 8}) + eng::Vec2(0, 30));
    j.harness().touchCancel(eng::Vec2(0, 0));
    j.advance(0.3);
    EXPECT_FALSE(j.draggedAnchorWorld().has_value());
    EXPECT_TRUE(j.isUserOpEnabled());
    EXPECT_LT(j.trayLayer()->getChildByTag(1)->getPosition().distance(j.slotCentre(1)), 0.01f);

    // A touch that picks nothing and drags across the board places nothing.
    const eng::Vec2 start(100, 900);
    j.harness().drag(start, j.cellWorldCentre(c.free));
    j.advance(0.3);
    EXPECT_TRUE(j.boardCells().empty());
    EXPECT_EQ(j.storedString("key_shape_info"), storedTray);

    // The same piece can be picked again and dropped where the player aims it.
    ASSERT_TRUE(j.dragSlotTo(1, c.free));
    j.advance(0.3);
    EXPECT_TRUE(j.isOccupied(c.free.row, c.free.col));
}

// Going to the background while a piece is held cancels the touch the same way.
TEST_P(SharedScene, GoingToTheBackgroundMidDragReturnsThePiece) {
    Journey j(resumed("", "4,1,1"));
    j.advance(0.3);
    j.pickSlot(1);
    j.moveAnchorToWorld(j.cellWorldCentre(GetParam().free));
    j.harness().enterBackground();
    j.harness().enterForeground();
    j.advance(0.3);
    EXPECT_FALSE(j.draggedAnchorWorld().has_value());
    EXPECT_TRUE(j.isUserOpEnabled());
    EXPECT_TRUE(j.boardCells().empty());
    EXPECT_LT(j.trayLayer()->getChildByTag(1)->getPosition().distance(j.slotCentre(1)), 0.01f);
}

// The header's labels keep their text on screen and apart for any score the game can reach,
// in both languages: a best score of nine or ten digits used to grow past the left edge.
TEST_P(SharedScene, HeaderLabelsStayOnScreenAndApartForAnyScore) {
    for (const bool chinese : {false, true}) {
        for (const int best : {0, 120, 999999999, 2147483647}) {
            SCOPED_TRACE(std::string(chinese ? "Chinese" : "English") + ", best " +
                         std::to_string(best));
            LaunchOptions options = resumed("", "4,1,1");
            options.chineseSimplified = chinese;
            options.ints[std::string("plumtide_key_best_score") +
                         Journey::gameName(GetParam().board)] = best;
            options.ints[std::string("key_store_score") + Journey::gameName(GetParam().board)] =
                best;
            Journey j(options);
            j.advance(0.3);
            const game::SceneLayout& layout = GetParam().board == BoardKind::Square
                                                  ? game::getSquareSceneLayout()
                                                  : game::getHexSceneLayout();
            auto* bestLabel =
                dynamic_cast<eng::Label*>(j.playLayer()->getChildByTag(layout.bestLabelTag));
            auto* scoreLabel =
                dynamic_cast<eng::Label*>(j.playLayer()->getChildByTag(layout.scoreLabelTag));
            ASSERT_TRUE(bestLabel && scoreLabel);
            ASSERT_NE(bestLabel->getString().find(std::to_string(best)), std::string::npos)
                << bestLabel->getString();
            ASSERT_EQ(scoreLabel->getString(), std::to_string(best));
            const eng::Rect bestBox = bestLabel->getBoundingBox();
            const eng::Rect scoreBox = scoreLabel->getBoundingBox();
            EXPECT_GE(bestBox.getMinX(), 0) << bestLabel->getString();
            EXPECT_LT(bestBox.getMaxX(), scoreBox.getMinX())
                << "the best label runs into the score";
            EXPECT_GE(scoreBox.getMinX(), 0);
            EXPECT_LE(scoreBox.getMaxX(), 1080);
            if (best == 120) {
                EXPECT_FLOAT_EQ(bestLabel->getScale(), 1.0f) << "a short text keeps its size";
            }
        }
    }
}

// On a screen wider than the design (a 4:3 tablet, a landscape window) the header's labels and
// the pause button stay in the centred content column and on the header band, as on a phone.
TEST_P(SharedScene, HeaderItemsStayInTheContentColumnOnEveryShape) {
    struct Shape {
        int width, height;
        float columnLeft, headerBottom, headerTop;
    };
    const Shape shapes[] = {
        {1080, 1920, 0, 1760, 1920},   // 9:16
        {1170, 2532, 0, 2067, 2337},   // a long phone: design 1080 x 2337
        {1536, 2048, 180, 1760, 1920}, // 4:3: design 1440 x 1920
        {960, 540, 1167, 1760, 1920},  // landscape: design 3414 x 1920
    };
    const game::SceneLayout& layout = GetParam().board == BoardKind::Square
                                          ? game::getSquareSceneLayout()
                                          : game::getHexSceneLayout();
    float phoneBestInColumn = -1;
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape.width << " x " << shape.height);
        LaunchOptions options = resumed("", "4,1,1");
        options.frameWidth = shape.width;
        options.frameHeight = shape.height;
        Journey j(options);
        j.advance(0.3);
        eng::Node* best = j.playLayer()->getChildByTag(layout.bestLabelTag);
        eng::Node* menu = j.playLayer()->getChildByTag(game::kButtonMenuTag);
        ASSERT_TRUE(best && menu && !menu->getChildren().empty());
        const eng::Node* pause = menu->getChildren().front().get();
        const eng::Rect pauseBox(menu->getPosition() + pause->getBoundingBox().origin,
                                 pause->getBoundingBox().size);
        for (const eng::Rect& box : {best->getBoundingBox(), pauseBox}) {
            EXPECT_GE(box.getMinX(), shape.columnLeft);
            EXPECT_LE(box.getMaxX(), shape.columnLeft + 1080);
            EXPECT_GE(box.getMidY(), shape.headerBottom);
            EXPECT_LE(box.getMidY(), shape.headerTop);
        }
        // Where the phone has them, within the column.
        const float bestInColumn = best->getBoundingBox().getMinX() - shape.columnLeft;
        if (phoneBestInColumn < 0)
            phoneBestInColumn = bestInColumn;
        EXPECT_NEAR(bestInColumn, phoneBestInColumn, 1);
        EXPECT_NEAR(pauseBox.getMidX(), shape.columnLeft + 1080 - 100, 1);
    }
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
