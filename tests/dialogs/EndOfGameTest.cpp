// The end of a game through the dialogs, tapped as a player taps them: the no-move banner, the
// revive offer and its video, the game-over dialog with its peek, restart and home, and the free
// revive a simplified-Chinese player who has rated the game gets on the spot.
#include "tests/dialogs/DialogJourney.h"

#include "engine/director/Director.h"
#include "engine/label/Label.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>

namespace dialogtest {
namespace {

using gametest::boardRecord;

// Frame by frame until the banner is up (it comes half a second after the decision).
NoMoveDialog* waitForNoMove(Journey& j, double limit = 1.0) {
    for (int frame = 0; frame < static_cast<int>(limit * 60) + 1; ++frame) {
        if (NoMoveDialog* banner = findDialog<NoMoveDialog>(j)) {
            return banner;
        }
        j.step();
    }
    return findDialog<NoMoveDialog>(j);
}

// The single-cell revive: three singles of three colours, each of which may be picked.
void expectThreeDistinctSingles(const Journey& j) {
    const std::vector<Journey::PieceInfo> tray = j.trayPieces();
    ASSERT_EQ(tray.size(), 3u);
    const int single = j.board() == BoardKind::Square ? 0 : 4;
    std::set<int> colours;
    for (const Journey::PieceInfo& piece : tray) {
        EXPECT_EQ(piece.shapeType, single);
        EXPECT_TRUE(piece.enabled);
        colours.insert(piece.colorType);
    }
    EXPECT_EQ(colours.size(), 3u);
}

struct StuckCase {
    const char* name;
    BoardKind board;
    int refreshes;
    bool videoReady;
    bool offersRevive;
};
void PrintTo(const StuckCase& c, std::ostream* out) {
    *out << c.name;
}

class StuckGame : public ::testing::TestWithParam<StuckCase> {};

TEST_P(StuckGame, TheBannerHoldsTwoAndAHalfSecondsThenOffersARevivalOrEndsTheGame) {
    const StuckCase& c = GetParam();
    Journey j(stuckGame(c.board, c.refreshes));
    j.host().rewardedVideoReady = c.videoReady;
    EXPECT_FALSE(j.isUserOpEnabled());
    NoMoveDialog* banner = waitForNoMove(j);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getCount(), c.offersRevive ? c.refreshes : 0);
    EXPECT_EQ(dialogButton(banner, 0), nullptr) << "no buttons outside simplified Chinese";
    const StoredGame stuck = readStoredGame(j);
    EXPECT_FALSE(stuck.over);
    EXPECT_NE(stuck.board, "");

    j.advance(2.4);
    EXPECT_EQ(countModalDialogs(j), 1) << "only the banner for 2.5 s";
    EXPECT_EQ(readStoredGame(j), stuck);
    j.advance(0.15);
    auto* offer = findDialog<WatchVideoDialog>(j);
    auto* gameOver = findDialog<LevelCompleteDialog>(j);
    if (c.offersRevive) {
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(gameOver, nullptr);
        EXPECT_TRUE(offer->isReviveOffer());
        EXPECT_EQ(offer->getCount(), c.refreshes);
        EXPECT_EQ(readStoredGame(j), stuck) << "an offered revive keeps the stuck game stored";
    } else {
        EXPECT_EQ(offer, nullptr);
        ASSERT_NE(gameOver, nullptr);
        EXPECT_EQ(gameOver->getScore(), 340);
        EXPECT_EQ(timesPlayed(j, "sound/gameover.mp3"), 1);
        const StoredGame over = readStoredGame(j);
        EXPECT_TRUE(over.over);
        EXPECT_EQ(over.board, "");
        EXPECT_EQ(over.tray, "");
        EXPECT_EQ(over.score, 0);
    }
    // The banner fades away on top of what it opened, and listens no more.
    ASSERT_EQ(findDialog<NoMoveDialog>(j), banner);
    EXPECT_FALSE(banner->hasTouchListener());
    EXPECT_TRUE(isDrawnAbove(banner, offer ? static_cast<eng::Node*>(offer) : gameOver));
    j.advance(0.55);
    EXPECT_EQ(findDialog<NoMoveDialog>(j), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, StuckGame,
    ::testing::Values(StuckCase{"SquareRefreshLeftVideoReady", BoardKind::Square, 1, true, true},
                      StuckCase{"SquareNoRefreshLeft", BoardKind::Square, 0, true, false},
                      StuckCase{"SquareNoVideo", BoardKind::Square, 1, false, false},
                      // The hex game never keeps a refresh, so it always ends.
                      StuckCase{"HexRefreshStored", BoardKind::Hex, 1, true, false},
                      StuckCase{"HexNoVideo", BoardKind::Hex, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The offer of a stuck square game with a refresh left and a video ready.
WatchVideoDialog* reachOffer(Journey& j) {
    if (!waitForNoMove(j)) {
        return nullptr;
    }
    // Past the banner's own fade.
    j.advance(3.1);
    return findDialog<WatchVideoDialog>(j);
}

TEST(ReviveOffer, WatchingRevivesWithThreeSinglesAndPlayGoesOn) {
    Journey j(stuckGame(BoardKind::Square));
    WatchVideoDialog* offer = reachOffer(j);
    ASSERT_NE(offer, nullptr);
    j.audio().clear();
    tapButton(j, offer, buttons::kWatch);
    EXPECT_EQ(j.host().count("JNI_showRewardedVideo"), 1);
    EXPECT_EQ(timesPlayed(j, kClick), 1);
    EXPECT_EQ(findDialog<WatchVideoDialog>(j), offer) << "the offer waits for the video";

    rewardArrives();
    j.step();
    EXPECT_EQ(findDialog<WatchVideoDialog>(j), nullptr);
    EXPECT_EQ(countModalDialogs(j), 0);
    expectThreeDistinctSingles(j);
    EXPECT_EQ(refreshCount(j), 0);
    EXPECT_TRUE(j.isUserOpEnabled());
    auto* toast = findDialog<MessageDialog>(j);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(dynamic_cast<eng::Label*>(toast->getChildByTag(MessageDialog::kTextTag))->getString(),
              "You're back! Keep going!");
    const StoredGame revived = readStoredGame(j);
    EXPECT_FALSE(revived.over);
    EXPECT_EQ(revived.refreshCount, 0);
    EXPECT_NE(revived.board, "");

    // Play goes on: a single fills the free cell and clears its row and column.
    j.advance(0.3);
    ASSERT_TRUE(j.dragSlotTo(0, stuckFreeCell(BoardKind::Square)));
    j.advance(2.0);
    EXPECT_GT(j.score(), 340);
    EXPECT_FALSE(j.isOccupied(5, 0));
    EXPECT_FALSE(j.isOccupied(0, 5));
    EXPECT_EQ(countModalDialogs(j), 0);
}

// A host whose video completes at once delivers the reward and then the closing of the video
// screen on the main thread at the start of the next frame.
TEST(ReviveOffer, AVideoThatCompletesAtOnceRevivesOnTheNextFrame) {
    Journey j(stuckGame(BoardKind::Square));
    j.host().onShowRewardedVideo = [] {
        eng::Director::getInstance()->performOnMainThread(rewardArrives);
        eng::Director::getInstance()->performOnMainThread(videoScreenCloses);
    };
    WatchVideoDialog* offer = reachOffer(j);
    ASSERT_NE(offer, nullptr);
    tapButton(j, offer, buttons::kWatch);
    j.step();
    EXPECT_EQ(findDialog<WatchVideoDialog>(j), nullptr);
    expectThreeDistinctSingles(j);
    EXPECT_EQ(refreshCount(j), 0);
    EXPECT_TRUE(j.isUserOpEnabled());
    EXPECT_EQ(j.host().count("JNI_showRewardedVideo"), 1);
    j.advance(0.3); // the singles rise into the tray
    ASSERT_TRUE(j.dragSlotTo(1, stuckFreeCell(BoardKind::Square)));
}

TEST(ReviveOffer, ClosingItEndsTheGameWithTheOfferFadingOnTop) {
    Journey j(stuckGame(BoardKind::Square));
    WatchVideoDialog* offer = reachOffer(j);
    ASSERT_NE(offer, nullptr);
    j.advance(0.5);
    const eng::Vec2 closeAt = boxCentre(dialogButton(offer, buttons::kWatchClose));
    tapButton(j, offer, buttons::kWatchClose);
    auto* gameOver = findDialog<LevelCompleteDialog>(j);
    ASSERT_NE(gameOver, nullptr) << "the game-over dialog opens at once";
    EXPECT_TRUE(readStoredGame(j).over);
    ASSERT_EQ(findDialog<WatchVideoDialog>(j), offer);
    EXPECT_TRUE(isDrawnAbove(offer, gameOver));
    EXPECT_FALSE(offer->hasTouchListener()) << "touches stop reaching the offer at the tap";
    EXPECT_LT(offer->getOpacity(), 255);

    // A second tap where close was reaches the game-over dialog, which only peeks.
    j.harness().tap(closeAt);
    EXPECT_EQ(countDialogs<LevelCompleteDialog>(j), 1);
    j.advance(0.5);
    EXPECT_EQ(findDialog<WatchVideoDialog>(j), nullptr);
    EXPECT_EQ(findDialog<LevelCompleteDialog>(j), gameOver);
    EXPECT_EQ(j.host().count("JNI_showRewardedVideo"), 0);
}

// Game over through the stuck game with nothing to offer.
// `settle`: how long after the dialog opened.
LevelCompleteDialog* reachGameOver(Journey& j, double settle = 0.6) {
    if (!waitForNoMove(j)) {
        return nullptr;
    }
    j.advance(2.5 + settle);
    return findDialog<LevelCompleteDialog>(j);
}

class GameOver : public ::testing::TestWithParam<BoardKind> {};

TEST_P(GameOver, RestartStartsANewGameOfTheSameMode) {
    Journey j(stuckGame(GetParam(), 0));
    LevelCompleteDialog* dialog = reachGameOver(j);
    ASSERT_NE(dialog, nullptr);
    const eng::Node* oldLayer = j.playLayer();
    j.audio().clear();
    tapButton(j, dialog, buttons::kGameOverRestart);
    EXPECT_EQ(timesPlayed(j, kClick), 1);
    j.advance(0.4);
    ASSERT_NE(j.playLayer(), oldLayer);
    ASSERT_NE(GetParam() == BoardKind::Square ? static_cast<eng::Node*>(j.square())
                                              : static_cast<eng::Node*>(j.hex()),
              nullptr);
    EXPECT_EQ(countModalDialogs(j), 0);
    EXPECT_TRUE(j.boardCells().empty());
    EXPECT_EQ(j.score(), 0);
    EXPECT_EQ(j.trayPieces().size(), 3u);
    EXPECT_TRUE(j.isUserOpEnabled());
    EXPECT_FALSE(readStoredGame(j).over);
    EXPECT_EQ(refreshCount(j), GetParam() == BoardKind::Square ? 1 : 0);
}

TEST_P(GameOver, HomeLeadsToTheMainMenu) {
    Journey j(stuckGame(GetParam(), 0));
    LevelCompleteDialog* dialog = reachGameOver(j);
    ASSERT_NE(dialog, nullptr);
    tapButton(j, dialog, buttons::kGameOverHome);
    j.step();
    EXPECT_TRUE(isOnMainMenu(j));
    EXPECT_TRUE(readStoredGame(j).over);
}

// More games and the leaderboard are the host's pages: each button asks for its own once, with
// its click, and the dialog stays.
TEST_P(GameOver, MoreGamesAndTheLeaderboardOpenTheHostsPages) {
    Journey j(stuckGame(GetParam(), 0));
    LevelCompleteDialog* dialog = reachGameOver(j);
    ASSERT_NE(dialog, nullptr);
    j.audio().clear();
    tapButton(j, dialog, buttons::kGameOverMoreGames);
    EXPECT_EQ(j.host().count("JNI_showMoreGames"), 1);
    EXPECT_EQ(j.host().count("JNI_showLeaderboard"), 0);
    tapButton(j, dialog, buttons::kGameOverRank);
    EXPECT_EQ(j.host().count("JNI_showMoreGames"), 1);
    EXPECT_EQ(j.host().count("JNI_showLeaderboard"), 1);
    EXPECT_EQ(timesPlayed(j, kClick), 2);
    EXPECT_EQ(findDialog<LevelCompleteDialog>(j), dialog);
}

// The peek: a finger outside the buttons fades the whole dialog out so the final board shows,
// and lifting it (or the system cancelling the touch) fades it back.
struct PeekCase {
    const char* name;
    BoardKind board;
    bool cancelled;
};
void PrintTo(const PeekCase& c, std::ostream* out) {
    *out << c.name;
}

class GameOverPeek : public ::testing::TestWithParam<PeekCase> {};

TEST_P(GameOverPeek, ATouchOnTheBackgroundFadesTheDialogOutAndBack) {
    const PeekCase& c = GetParam();
    Journey j(stuckGame(c.board, 0));
    LevelCompleteDialog* dialog = reachGameOver(j);
    ASSERT_NE(dialog, nullptr);
    j.advance(0.5);
    ASSERT_EQ(dialog->getOpacity(), 255);

    j.harness().touchDown(emptySpot());
    j.advance(0.1);
    EXPECT_GT(dialog->getOpacity(), 0);
    EXPECT_LT(dialog->getOpacity(), 255);
    j.advance(0.12);
    EXPECT_EQ(dialog->getOpacity(), 0);
    EXPECT_EQ(dialog->getChildByTag(10000)->getDisplayedOpacity(), 0) << "the dimming too";
    if (c.cancelled) {
        j.harness().touchCancel(emptySpot());
    } else {
        j.harness().touchUp(emptySpot());
    }
    j.advance(0.22);
    EXPECT_EQ(dialog->getOpacity(), 255);
    EXPECT_EQ(findDialog<LevelCompleteDialog>(j), dialog);

    // A touch that starts on a button presses it and never fades the dialog; sliding off and
    // lifting activates nothing.
    eng::Node* home = dialogButton(dialog, buttons::kGameOverHome);
    j.harness().touchDown(boxCentre(home));
    j.advance(0.25);
    EXPECT_EQ(dialog->getOpacity(), 255);
    j.harness().touchMove(emptySpot());
    j.harness().touchUp(emptySpot());
    j.advance(0.25);
    EXPECT_EQ(dialog->getOpacity(), 255);
    EXPECT_FALSE(isOnMainMenu(j));
}

// A finger that comes down while the dialog is still fading in keeps it faded out.
TEST_P(GameOverPeek, ATouchDuringTheFadeInStillPeeks) {
    const PeekCase& c = GetParam();
    Journey j(stuckGame(c.board, 0));
    LevelCompleteDialog* dialog = reachGameOver(j, 0.15);
    ASSERT_NE(dialog, nullptr);
    ASSERT_LT(dialog->getOpacity(), 255);
    j.harness().touchDown(emptySpot());
    j.advance(0.6);
    EXPECT_EQ(dialog->getOpacity(), 0);
    if (c.cancelled) {
        j.harness().touchCancel(emptySpot());
    } else {
        j.harness().touchUp(emptySpot());
    }
    j.advance(0.22);
    EXPECT_EQ(dialog->getOpacity(), 255);
}

INSTANTIATE_TEST_SUITE_P(Boards, GameOverPeek,
                         ::testing::Values(PeekCase{"SquareLifted", BoardKind::Square, false},
                                           PeekCase{"SquareCancelled", BoardKind::Square, true},
                                           PeekCase{"HexLifted", BoardKind::Hex, false},
                                           PeekCase{"HexCancelled", BoardKind::Hex, true}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Boards, GameOver, ::testing::Values(BoardKind::Square, BoardKind::Hex),
                         [](const auto& info) { return std::string(getBoardName(info.param)); });

// Simplified Chinese: a player who has rated the game and still has a revive to offer gets it
// free on the banner; everyone else gets the automatic banner.
enum class ChineseOutcome { FreeRevive, Offer, GameOver };
struct ChineseCase {
    const char* name;
    BoardKind board;
    bool voted;
    int refreshes;
    bool videoReady;
    ChineseOutcome outcome;
};
void PrintTo(const ChineseCase& c, std::ostream* out) {
    *out << c.name;
}

LaunchOptions chineseStuckGame(const ChineseCase& c) {
    LaunchOptions options = stuckGame(c.board, c.refreshes);
    options.chineseSimplified = true;
    options.bools["plumtide_key_voted"] = c.voted;
    return options;
}

class ChineseNoMove : public ::testing::TestWithParam<ChineseCase> {};

TEST_P(ChineseNoMove, TheBannerOffersTheFreeReviveOnlyToAPlayerWhoRated) {
    const ChineseCase& c = GetParam();
    Journey j(chineseStuckGame(c));
    j.host().rewardedVideoReady = c.videoReady;
    NoMoveDialog* banner = waitForNoMove(j);
    ASSERT_NE(banner, nullptr);
    eng::Node* revive = dialogButton(banner, buttons::kNoMoveRevive);
    ASSERT_NE(revive, nullptr) << "the buttons exist in simplified Chinese";
    eng::Node* menu = revive->getParent();
    auto* countLabel =
        dynamic_cast<eng::Label*>(banner->getChildByTag(NoMoveDialog::kCountLabelTag));
    ASSERT_NE(countLabel, nullptr);
    const bool free = c.outcome == ChineseOutcome::FreeRevive;
    EXPECT_EQ(menu->isVisible(), free);
    EXPECT_EQ(countLabel->isVisible(), free);
    EXPECT_EQ(banner->getChildByTag(NoMoveDialog::kCountBackgroundTag)->isVisible(), free);
    if (free) {
        EXPECT_EQ(countLabel->getString(), "×" + std::to_string(c.refreshes));
        EXPECT_FLOAT_EQ(banner->getChildByTag(10001)->getPositionY(),
                        eng::Director::getInstance()->getVisibleSize().height * 0.5f + 200);
        // No time-out: the banner waits for the player.
        j.advance(6.0);
        EXPECT_EQ(countModalDialogs(j), 1);
        j.audio().clear();
        tapButton(j, banner, buttons::kNoMoveRevive);
        EXPECT_GE(timesPlayed(j, kClick), 1);
        EXPECT_EQ(countModalDialogs(j), 0) << "the tap closes the banner at once";
        expectThreeDistinctSingles(j);
        EXPECT_EQ(refreshCount(j), c.refreshes - 1);
        EXPECT_FALSE(readStoredGame(j).over);
        EXPECT_TRUE(j.isUserOpEnabled());
        EXPECT_EQ(j.host().count("JNI_showRewardedVideo"), 0) << "free: no video";
        return;
    }
    // The hidden buttons cannot be tapped, and the banner goes on by itself.
    j.harness().tap(boxCentre(revive));
    EXPECT_EQ(j.trayPieces()[0].shapeType, 3);
    j.advance(2.6);
    if (c.outcome == ChineseOutcome::Offer) {
        EXPECT_NE(findDialog<WatchVideoDialog>(j), nullptr);
        EXPECT_EQ(findDialog<LevelCompleteDialog>(j), nullptr);
    } else {
        EXPECT_EQ(findDialog<WatchVideoDialog>(j), nullptr);
        EXPECT_NE(findDialog<LevelCompleteDialog>(j), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ChineseNoMove,
                         ::testing::Values(ChineseCase{"SquareRated", BoardKind::Square, true, 1,
                                                       true, ChineseOutcome::FreeRevive},
                                           ChineseCase{"SquareRatedTwoLeft", BoardKind::Square,
                                                       true, 2, true, ChineseOutcome::FreeRevive},
                                           ChineseCase{"SquareNotRated", BoardKind::Square, false,
                                                       1, true, ChineseOutcome::Offer},
                                           ChineseCase{"SquareRatedNoRefresh", BoardKind::Square,
                                                       true, 0, true, ChineseOutcome::GameOver},
                                           ChineseCase{"SquareRatedNoVideo", BoardKind::Square,
                                                       true, 1, false, ChineseOutcome::GameOver},
                                           ChineseCase{"HexRated", BoardKind::Hex, true, 1, true,
                                                       ChineseOutcome::GameOver}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChineseNoMove, GivingUpTheFreeReviveEndsTheGame) {
    ChineseCase c{"", BoardKind::Square, true, 1, true, ChineseOutcome::FreeRevive};
    Journey j(chineseStuckGame(c));
    NoMoveDialog* banner = waitForNoMove(j);
    ASSERT_NE(banner, nullptr);
    tapButton(j, banner, buttons::kNoMoveGiveUp);
    EXPECT_EQ(findDialog<NoMoveDialog>(j), nullptr);
    EXPECT_NE(findDialog<LevelCompleteDialog>(j), nullptr);
    EXPECT_TRUE(readStoredGame(j).over);
    EXPECT_EQ(refreshCount(j), 1);
}

} // namespace
} // namespace dialogtest
