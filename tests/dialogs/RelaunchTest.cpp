// The program ended with a dialog open, then launched again on the same data: the game that
// comes back is consistent. A stuck game returns to its no-move step with its revive still to be
// had, a game that was over starts fresh, a revived game stays revived, a paused or prompted game
// resumes as it was.
#include "tests/dialogs/DialogJourney.h"

#include "data/UserData.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace dialogtest {
namespace {

// Plays a first journey to a chosen moment, destroys it, then launches a second one on the same
// data directory and compares the two. Each case pairs a starting board with a function that
// reaches the moment and with the outcome expected: the stuck game back at its no-move step, an
// empty board, or the same game open to input. The reaching functions build on one another, from
// banner to offer to video to revive, and assert that they arrived. Board, tray, score and
// refreshes are copied out before the first journey ends, since the second is judged against them.
enum class Comes { NoMoveStep, FreshGame, SameGame };

// Stuck begins with no move left, NearlyStuck is one known drop away from that, and Open leaves
// room to play.
enum class Start { Stuck, NearlyStuck, Open };

// The refresh count reaches only the stuck board's setup; the other starts take theirs from their
// own options, and the test reads the actual count back from the journey.
struct RelaunchCase {
    const char* name;
    BoardKind board;
    Start start;
    int refreshes;
    bool chinese;
    std::function<void(Journey&)> reach;
    Comes comes;
};
void PrintTo(const RelaunchCase& c, std::ostream* out) {
    *out << c.name;
}

// Looks before each step and returns as soon as the banner exists, so the waits of the callers are
// measured from its appearance. Gives null if 61 steps bring none.
NoMoveDialog* waitForNoMove(Journey& j) {
    for (int frame = 0; frame < 61; ++frame) {
        if (NoMoveDialog* banner = findDialog<NoMoveDialog>(j)) {
            return banner;
        }
        j.step();
    }
    return nullptr;
}

void bannerUp(Journey& j) {
    ASSERT_NE(waitForNoMove(j), nullptr);
    // Long enough for the banner to be up, but short of the 3.1 s after which the offer is
    // expected.
    j.advance(1.0);
}

void offerUp(Journey& j) {
    ASSERT_NE(waitForNoMove(j), nullptr);
    j.advance(3.1);
    ASSERT_NE(findDialog<WatchVideoDialog>(j), nullptr);
}

void videoShowing(Journey& j) {
    offerUp(j);
    tapButton(j, findDialog<WatchVideoDialog>(j), buttons::kWatch);
    // The host has been asked and no reward has come: the program ends in the middle of the video.
    ASSERT_EQ(j.host().count("JNI_showRewardedVideo"), 1);
}

void offerClosing(Journey& j) {
    offerUp(j);
    // No time is advanced after this tap, so the journey ends while the game-over dialog is only
    // just there.
    tapButton(j, findDialog<WatchVideoDialog>(j), buttons::kWatchClose);
    ASSERT_NE(findDialog<LevelCompleteDialog>(j), nullptr);
}

// Used with no refreshes left, where the banner gives way to game over without an offer in
// between.
void gameOverUp(Journey& j) {
    ASSERT_NE(waitForNoMove(j), nullptr);
    j.advance(3.2);
    ASSERT_NE(findDialog<LevelCompleteDialog>(j), nullptr);
}

void gameOverPeeking(Journey& j) {
    gameOverUp(j);
    // The finger is put down and not lifted, so the journey ends with the touch still held.
    j.harness().touchDown(emptySpot());
    j.advance(0.25);
}

void revivedWithToast(Journey& j) {
    videoShowing(j);
    rewardArrives();
    // Gives the game a frame to act on the reward before the result is checked.
    j.step();
    // The toast is open at this point, so this also relies on a message dialog not counting as
    // modal.
    ASSERT_EQ(countModalDialogs(j), 0);
    ASSERT_NE(findDialog<MessageDialog>(j), nullptr);
}

void freeReviveBanner(Journey& j) {
    NoMoveDialog* banner = waitForNoMove(j);
    ASSERT_NE(banner, nullptr);
    // The button's parent carries the visibility, so the button being found does not yet prove
    // that the revive is offered.
    ASSERT_TRUE(dialogButton(banner, buttons::kNoMoveRevive)->getParent()->isVisible());
}

void pausedInPlay(Journey& j) {
    j.advance(0.3);
    // A piece on the board makes the saved game differ from a fresh one; otherwise an empty board
    // after the relaunch would prove little.
    ASSERT_TRUE(j.dragSlotTo(0, {4, 4}));
    j.advance(0.5);
    tapPause(j);
    ASSERT_NE(findDialog<PauseDialog>(j), nullptr);
}

// The last drop made, the pause menu opened before the decision that no move is left.
void pausedBeforeTheDecision(Journey& j) {
    j.advance(0.3);
    // This drop uses up the last move. Pause is tapped with no wait in between, to get in ahead of
    // the decision.
    ASSERT_TRUE(j.dragSlotTo(0, nearlyStuck(j.board()).drop));
    tapPause(j);
    ASSERT_NE(findDialog<PauseDialog>(j), nullptr);
    j.advance(1.0);
    // A full second without a banner shows that the open pause menu holds the no-move step back.
    ASSERT_EQ(findDialog<NoMoveDialog>(j), nullptr);
}

void pausedBeforeTheBanner(Journey& j) {
    // Only three steps in, the stuck board has not brought its banner yet, so pause still comes
    // first.
    j.step(3);
    tapPause(j);
    ASSERT_NE(findDialog<PauseDialog>(j), nullptr);
    j.advance(1.0);
    ASSERT_EQ(findDialog<NoMoveDialog>(j), nullptr);
}

class EndedWithADialogOpen : public ::testing::TestWithParam<RelaunchCase> {};

TEST_P(EndedWithADialogOpen, TheNextLaunchResumesAConsistentGame) {
    const RelaunchCase& c = GetParam();
    testsupport::TempDir data;
    LaunchOptions options = c.start == Start::Stuck         ? stuckGame(c.board, c.refreshes)
                            : c.start == Start::NearlyStuck ? nearlyStuck(c.board).options
                                                            : openGame(c.board);
    options.chineseSimplified = c.chinese;
    // One field drives both the language and the vote, so the Chinese case starts as already
    // voted.
    options.bools["plumtide_key_voted"] = c.chinese;
    options.dataDir = data.path();
    // Declared outside the block because the first journey is gone by the time they are compared.
    std::vector<Journey::CellInfo> board;
    std::vector<Journey::PieceInfo> tray;
    int score = 0;
    int refreshes = 0;
    {
        Journey first(options);
        c.reach(first);
        // A failed ASSERT in a reaching function leaves only that function, so the test has to
        // stop here itself or it would compare a moment that was never reached.
        if (HasFatalFailure()) {
            return;
        }
        board = first.boardCells();
        tray = first.trayPieces();
        score = first.score();
        refreshes = refreshCount(first);
    }
    Journey second(relaunchOf(options, data.path()));
    const StoredGame stored = readStoredGame(second);
    EXPECT_FALSE(stored.over) << "a game is never left over while it plays on";
    switch (c.comes) {
    case Comes::NoMoveStep: {
        EXPECT_EQ(second.boardCells(), board);
        EXPECT_EQ(second.trayPieces(), tray);
        EXPECT_EQ(second.score(), score);
        EXPECT_EQ(refreshCount(second), refreshes) << "the revive is not lost";
        // With no move left the board stays closed to input, even before the banner appears.
        EXPECT_FALSE(second.isUserOpEnabled());
        NoMoveDialog* banner = waitForNoMove(second);
        ASSERT_NE(banner, nullptr);
        // The banner shows the refreshes on the square board only; on hex its count is 0.
        EXPECT_EQ(banner->getCount(), c.board == BoardKind::Square ? refreshes : 0);
        break;
    }
    case Comes::FreshGame:
        EXPECT_TRUE(second.boardCells().empty());
        EXPECT_EQ(second.score(), 0);
        EXPECT_EQ(second.trayPieces().size(), 3u);
        EXPECT_TRUE(second.isUserOpEnabled());
        // Time for a no-move step to show itself if the fresh game had wrongly kept the stuck
        // state.
        second.advance(1.0);
        EXPECT_EQ(countModalDialogs(second), 0);
        // The count belongs to the new game and not to the ended one: the square game that was
        // over with 0 refreshes comes back with 1.
        EXPECT_EQ(refreshCount(second), c.board == BoardKind::Square ? 1 : 0);
        break;
    case Comes::SameGame:
        EXPECT_EQ(second.boardCells(), board);
        EXPECT_EQ(second.trayPieces(), tray);
        EXPECT_EQ(second.score(), score);
        EXPECT_EQ(refreshCount(second), refreshes);
        EXPECT_TRUE(second.isUserOpEnabled());
        second.advance(1.0);
        EXPECT_EQ(countModalDialogs(second), 0);
        break;
    }
}

// Giving up the revive is the turning point. Up to the video the relaunch goes back to the no-move
// step, whereas closing the offer ends the game and brings a fresh one.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, EndedWithADialogOpen,
    ::testing::Values(RelaunchCase{"SquareNoMoveBanner", BoardKind::Square, Start::Stuck, 1, false,
                                   bannerUp, Comes::NoMoveStep},
                      RelaunchCase{"HexNoMoveBanner", BoardKind::Hex, Start::Stuck, 0, false,
                                   bannerUp, Comes::NoMoveStep},
                      RelaunchCase{"ReviveOffer", BoardKind::Square, Start::Stuck, 1, false,
                                   offerUp, Comes::NoMoveStep},
                      RelaunchCase{"VideoShowing", BoardKind::Square, Start::Stuck, 1, false,
                                   videoShowing, Comes::NoMoveStep},
                      RelaunchCase{"ChineseFreeRevive", BoardKind::Square, Start::Stuck, 1, true,
                                   freeReviveBanner, Comes::NoMoveStep},
                      RelaunchCase{"SquarePausedBeforeTheBanner", BoardKind::Square, Start::Stuck,
                                   0, false, pausedBeforeTheBanner, Comes::NoMoveStep},
                      RelaunchCase{"HexPausedBeforeTheBanner", BoardKind::Hex, Start::Stuck, 0,
                                   false, pausedBeforeTheBanner, Comes::NoMoveStep},
                      RelaunchCase{"SquarePausedBeforeTheDecision", BoardKind::Square,
                                   Start::NearlyStuck, 0, false, pausedBeforeTheDecision,
                                   Comes::NoMoveStep},
                      RelaunchCase{"HexPausedBeforeTheDecision", BoardKind::Hex, Start::NearlyStuck,
                                   0, false, pausedBeforeTheDecision, Comes::NoMoveStep},
                      RelaunchCase{"OfferClosingOverGameOver", BoardKind::Square, Start::Stuck, 1,
                                   false, offerClosing, Comes::FreshGame},
                      RelaunchCase{"SquareGameOver", BoardKind::Square, Start::Stuck, 0, false,
                                   gameOverUp, Comes::FreshGame},
                      RelaunchCase{"HexGameOver", BoardKind::Hex, Start::Stuck, 0, false,
                                   gameOverUp, Comes::FreshGame},
                      RelaunchCase{"GameOverPeeking", BoardKind::Square, Start::Stuck, 0, false,
                                   gameOverPeeking, Comes::FreshGame},
                      RelaunchCase{"RevivedUnderItsToast", BoardKind::Square, Start::Stuck, 1,
                                   false, revivedWithToast, Comes::SameGame},
                      RelaunchCase{"SquarePauseMenu", BoardKind::Square, Start::Open, 1, false,
                                   pausedInPlay, Comes::SameGame},
                      RelaunchCase{"HexPauseMenu", BoardKind::Hex, Start::Open, 0, false,
                                   pausedInPlay, Comes::SameGame}),
    [](const auto& info) { return std::string(info.param.name); });

// The rating prompt open at a game's start: the next launch resumes the same game.
TEST(EndedWithTheRatingPromptOpen, TheNextLaunchResumesTheSameGame) {
    testsupport::TempDir data;
    LaunchOptions options = openGame(BoardKind::Square);
    // Two earlier launches and three earlier plays make this the fourth game, which prompts.
    options.ints["launch_time"] = 2;
    options.ints["find_key_playtimes1010"] = 3;
    options.dataDir = data.path();
    std::vector<Journey::PieceInfo> tray;
    {
        Journey first(options);
        ASSERT_NE(findDialog<VoteDialog>(first), nullptr);
        tray = first.trayPieces();
    }
    Journey second(relaunchOf(options, data.path()));
    // The tray is the evidence here: nothing was dropped, so the board would be empty in a new
    // game too.
    EXPECT_EQ(second.trayPieces(), tray);
    EXPECT_TRUE(second.boardCells().empty());
    EXPECT_FALSE(readStoredGame(second).over);
    EXPECT_EQ(findDialog<VoteDialog>(second), nullptr) << "the fifth game is not prompted";
    EXPECT_FALSE(UserData::sharedUserData()->isVoted());
}

} // namespace
} // namespace dialogtest
