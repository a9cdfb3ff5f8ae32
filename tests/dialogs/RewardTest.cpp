// The host's reward callbacks against the dialogs: only the open offer that asked for a video
// gets a reward, once; watch asks the host for one video at a time.
#include "tests/dialogs/DialogJourney.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace dialogtest {
namespace {

// Brings a stuck board to a chosen moment, sends the host's reward or video-closed callback and
// checks what the game made of it. The callbacks name no dialog, so the game itself has to know
// whether an open offer is waiting for a video. For unwanted rewards a snapshot is taken before
// and after and the two must be equal; the other tests follow a watched offer through closing,
// asking again and reviving. All of them wait here first, for at most 61 steps, and get null if no
// banner comes.
NoMoveDialog* waitForNoMove(Journey& j) {
    for (int frame = 0; frame < 61; ++frame) {
        if (NoMoveDialog* banner = findDialog<NoMoveDialog>(j)) {
            return banner;
        }
        j.step();
    }
    return nullptr;
}

// Gives null when either the banner or the offer fails to come, so each caller asserts the result
// before tapping on it.
WatchVideoDialog* reachOffer(Journey& j) {
    if (!waitForNoMove(j)) {
        return nullptr;
    }
    // Past the banner's own fade.
    j.advance(3.1);
    return findDialog<WatchVideoDialog>(j);
}

// Everything a reward could change.
struct Snapshot {
    std::vector<Journey::PieceInfo> tray;
    std::vector<Journey::CellInfo> board;
    int refreshes = 0;
    bool userOp = false;
    StoredGame stored;
    int modalDialogs = 0;
    int gameOverDialogs = 0;
    int offers = 0;
    // Kept for its address alone: a new toast in place of the old one counts as a change.
    const eng::Node* toast = nullptr;
    // The defaulted comparison covers each member, so a field added here is compared without
    // further code, provided take() fills it.
    bool operator==(const Snapshot&) const = default;
};
void PrintTo(const Snapshot& s, std::ostream* out) {
    *out << "tray " << s.tray.size() << ", refreshes " << s.refreshes << ", user op " << s.userOp
         << ", over " << s.stored.over << ", dialogs " << s.modalDialogs << ", game over "
         << s.gameOverDialogs << ", offers " << s.offers << ", toast " << s.toast;
}

// Reads without advancing a frame, so two snapshots differ only by what happened between them.
Snapshot take(const Journey& j) {
    Snapshot s;
    s.tray = j.trayPieces();
    s.board = j.boardCells();
    s.refreshes = refreshCount(j);
    s.userOp = j.isUserOpEnabled();
    s.stored = readStoredGame(j);
    s.modalDialogs = countModalDialogs(j);
    s.gameOverDialogs = countDialogs<LevelCompleteDialog>(j);
    s.offers = countDialogs<WatchVideoDialog>(j);
    s.toast = findDialog<MessageDialog>(j);
    return s;
}

struct UnwantedRewardCase {
    const char* name;
    BoardKind board;
    // Decides the path on the square board: with 1 the offer comes, with 0 the game ends without
    // one.
    int refreshes;
    // Brings the journey to the moment the reward arrives.
    std::function<void(Journey&)> reach;
};
void PrintTo(const UnwantedRewardCase& c, std::ostream* out) {
    *out << c.name;
}

class UnwantedReward : public ::testing::TestWithParam<UnwantedRewardCase> {};

TEST_P(UnwantedReward, ChangesNothing) {
    const UnwantedRewardCase& c = GetParam();
    Journey j(stuckGame(c.board, c.refreshes));
    c.reach(j);
    // An ASSERT that failed inside reach returns only from there, so the test has to stop here
    // itself.
    if (::testing::Test::HasFatalFailure()) {
        return;
    }
    const Snapshot before = take(j);
    rewardArrives();
    j.step();
    EXPECT_EQ(take(j), before);
    // A game recorded as over stays over, under its game-over dialog, with its board refused.
    if (before.stored.over) {
        // Tries to lift a piece. The tray must not change, and the release ends the touch whether
        // or not anything was lifted.
        j.pickSlot(0);
        EXPECT_EQ(j.trayPieces(), before.tray);
        j.release();
    }
}

void closeOfferAfterWatching(Journey& j) {
    WatchVideoDialog* offer = reachOffer(j);
    ASSERT_NE(offer, nullptr);
    tapButton(j, offer, buttons::kWatch);
    // The video was asked for before the offer closed, so the pending request has to end with the
    // offer and a late reward must find nothing to revive.
    tapButton(j, offer, buttons::kWatchClose);
    ASSERT_NE(findDialog<LevelCompleteDialog>(j), nullptr);
    // The offer is still fading out on top.
    ASSERT_NE(findDialog<WatchVideoDialog>(j), nullptr);
}

void closeOfferAndWait(Journey& j) {
    closeOfferAfterWatching(j);
    // Lets the closed offer finish fading, so that the reward meets the game-over dialog alone.
    j.advance(0.6);
}

void gameOverWithNothingOffered(Journey& j) {
    ASSERT_NE(waitForNoMove(j), nullptr);
    j.advance(2.6);
    ASSERT_NE(findDialog<LevelCompleteDialog>(j), nullptr);
}

void offerOpenWithoutWatching(Journey& j) {
    ASSERT_NE(reachOffer(j), nullptr);
}

void rewardTwice(Journey& j) {
    WatchVideoDialog* offer = reachOffer(j);
    ASSERT_NE(offer, nullptr);
    tapButton(j, offer, buttons::kWatch);
    // This first reward is the wanted one and revives the game, as the checks below confirm. The
    // test then sends the second.
    rewardArrives();
    j.step();
    ASSERT_EQ(findDialog<WatchVideoDialog>(j), nullptr);
    ASSERT_TRUE(j.isUserOpEnabled());
}

// An ordinary moment of play with the pause menu up (the stuck board's banner waits for it).
void pauseMenuUp(Journey& j) {
    j.step();
    tapPause(j);
    ASSERT_NE(findDialog<PauseDialog>(j), nullptr);
    j.advance(1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, UnwantedReward,
    ::testing::Values(
        UnwantedRewardCase{"WhileTheClosedOfferFades", BoardKind::Square, 1,
                           closeOfferAfterWatching},
        UnwantedRewardCase{"AfterTheOfferClosed", BoardKind::Square, 1, closeOfferAndWait},
        UnwantedRewardCase{"SquareAfterGameOver", BoardKind::Square, 0, gameOverWithNothingOffered},
        UnwantedRewardCase{"HexAfterGameOver", BoardKind::Hex, 0, gameOverWithNothingOffered},
        UnwantedRewardCase{"OfferNeverAskedForAVideo", BoardKind::Square, 1,
                           offerOpenWithoutWatching},
        UnwantedRewardCase{"SecondRewardForTheSameVideo", BoardKind::Square, 1, rewardTwice},
        UnwantedRewardCase{"SquareOverThePauseMenu", BoardKind::Square, 1, pauseMenuUp},
        UnwantedRewardCase{"HexOverThePauseMenu", BoardKind::Hex, 1, pauseMenuUp}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WatchVideo, TappingWatchTwiceAsksTheHostForOneVideo) {
    Journey j(stuckGame(BoardKind::Square));
    WatchVideoDialog* offer = reachOffer(j);
    ASSERT_NE(offer, nullptr);
    tapButton(j, offer, buttons::kWatch);
    // The first request is still pending, so this tap must not reach the host.
    tapButton(j, offer, buttons::kWatch);
    EXPECT_EQ(j.host().count("JNI_showRewardedVideo"), 1);

    // The video screen went away without a reward: the offer is still there and asks again.
    videoScreenCloses();
    j.step();
    ASSERT_EQ(findDialog<WatchVideoDialog>(j), offer);
    tapButton(j, offer, buttons::kWatch);
    // The count runs over the whole journey: one request from before the screen closed and one
    // from this tap.
    EXPECT_EQ(j.host().count("JNI_showRewardedVideo"), 2);
}

TEST(WatchVideo, ARewardAfterTheVideoScreenClosedStillRevives) {
    Journey j(stuckGame(BoardKind::Square));
    WatchVideoDialog* offer = reachOffer(j);
    ASSERT_NE(offer, nullptr);
    tapButton(j, offer, buttons::kWatch);
    // The screen closes before the reward comes. Closing allows a new request but must not cancel
    // the reward still owed for the old one.
    videoScreenCloses();
    rewardArrives();
    j.step();
    EXPECT_EQ(findDialog<WatchVideoDialog>(j), nullptr);
    EXPECT_TRUE(j.isUserOpEnabled());
    // The revive has used up the refresh and dealt a full tray, whose first piece has shape type
    // 0.
    EXPECT_EQ(refreshCount(j), 0);
    EXPECT_EQ(j.trayPieces().size(), 3u);
    EXPECT_EQ(j.trayPieces()[0].shapeType, 0);
}

TEST(WatchVideo, AVideoWithoutARewardLeavesTheOfferToClose) {
    Journey j(stuckGame(BoardKind::Square));
    WatchVideoDialog* offer = reachOffer(j);
    ASSERT_NE(offer, nullptr);
    tapButton(j, offer, buttons::kWatch);
    videoScreenCloses();
    j.advance(1.0);
    ASSERT_EQ(findDialog<WatchVideoDialog>(j), offer);
    // While the offer is open the game can still be saved, so it is stored as over only once the
    // offer is closed below.
    EXPECT_FALSE(readStoredGame(j).over);
    tapButton(j, offer, buttons::kWatchClose);
    EXPECT_NE(findDialog<LevelCompleteDialog>(j), nullptr);
    EXPECT_TRUE(readStoredGame(j).over);
}

} // namespace
} // namespace dialogtest
