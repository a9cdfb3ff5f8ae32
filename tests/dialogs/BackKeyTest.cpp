// The phone's back key over each thing a play scene can show: the dialog on top answers it as a
// tap on its own way out would, and only with nothing open does the player go home.
#include "tests/dialogs/DialogJourney.h"

#include "engine/director/ApplicationProvider.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace dialogtest {
namespace {

constexpr const char* kVoted = "plumtide_key_voted";

// What the key left behind.
enum class After {
    PlayingOn, // the play scene with no dialog, the board in reach
    NoMoveStillUp,
    GameOver, // the game-over dialog opened and the game is stored as over
    MainMenu,
};

struct BackCase {
    const char* name;
    BoardKind board;
    LaunchOptions (*launch)(BoardKind);
    // Brings the scene to the state under test; false when it could not.
    std::function<bool(Journey&)> reach;
    After after;
};
void PrintTo(const BackCase& c, std::ostream* out) {
    *out << c.name;
}

LaunchOptions open(BoardKind board) {
    return openGame(board);
}
LaunchOptions stuck(BoardKind board) {
    return stuckGame(board);
}
LaunchOptions stuckWithoutRevive(BoardKind board) {
    return stuckGame(board, 0);
}
// A game start that brings the rating prompt.
LaunchOptions prompting(BoardKind board) {
    LaunchOptions options = openGame(board);
    options.ints["launch_time"] = 2;
    options.ints["find_key_playtimes1010"] = 3;
    options.ints["find_key_playtimesHEX"] = 0;
    options.bools[kVoted] = false;
    return options;
}

bool waitFor(Journey& j, const std::function<bool()>& seen, double limit) {
    for (int frame = 0; frame < static_cast<int>(limit * 60) + 1; ++frame) {
        if (seen()) {
            return true;
        }
        j.step();
    }
    return seen();
}

bool nothing(Journey&) {
    return true;
}
bool paused(Journey& j) {
    tapPause(j);
    j.advance(0.4);
    return findDialog<PauseDialog>(j) != nullptr;
}
bool prompted(Journey& j) {
    j.advance(0.6);
    return findDialog<VoteDialog>(j) != nullptr;
}
bool noMoveBanner(Journey& j) {
    return waitFor(
        j, [&] { return findDialog<NoMoveDialog>(j) != nullptr; }, 1.0);
}
bool reviveOffer(Journey& j) {
    return noMoveBanner(j) &&
           waitFor(
               j, [&] { return findDialog<WatchVideoDialog>(j) != nullptr; }, 3.5);
}
bool gameOver(Journey& j) {
    return noMoveBanner(j) &&
           waitFor(
               j, [&] { return findDialog<LevelCompleteDialog>(j) != nullptr; }, 3.5);
}
bool toast(Journey& j) {
    if (j.board() == BoardKind::Square) {
        j.square()->showMessage("toast");
    } else {
        j.hex()->showMessage("toast");
    }
    j.step();
    return findDialog<MessageDialog>(j) != nullptr;
}
// The pause dialog with a toast over it: the toast passes the key to the dialog.
bool toastOverPause(Journey& j) {
    return paused(j) && toast(j);
}

class BackKey : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackKey, TheThingOnTopAnswersIt) {
    const BackCase& c = GetParam();
    Journey j(c.launch(c.board));
    ASSERT_TRUE(c.reach(j)) << "the state under test was not reached";
    const bool votedBefore = j.storedBool(kVoted, false);
    EXPECT_TRUE(handleBackAction()) << "a play scene always takes the key";
    j.step();

    switch (c.after) {
    case After::PlayingOn:
        EXPECT_FALSE(isOnMainMenu(j));
        EXPECT_EQ(countModalDialogs(j), 0);
        EXPECT_FALSE(isPaused(j));
        EXPECT_TRUE(j.isUserOpEnabled());
        break;
    case After::NoMoveStillUp:
        EXPECT_NE(findDialog<NoMoveDialog>(j), nullptr);
        EXPECT_EQ(countModalDialogs(j), 1);
        EXPECT_FALSE(readStoredGame(j).over);
        break;
    case After::GameOver:
        EXPECT_FALSE(isOnMainMenu(j));
        EXPECT_NE(findDialog<LevelCompleteDialog>(j), nullptr);
        EXPECT_TRUE(readStoredGame(j).over);
        break;
    case After::MainMenu:
        EXPECT_TRUE(isOnMainMenu(j));
        break;
    }
    EXPECT_EQ(j.storedBool(kVoted, false), votedBefore) << "back is no vote";
}

// The hex game never keeps a refresh, so only the square one offers a revive.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackKey,
    ::testing::Values(
        BackCase{"NoDialogGoesHome", BoardKind::Square, open, nothing, After::MainMenu},
        BackCase{"NoDialogGoesHomeHex", BoardKind::Hex, open, nothing, After::MainMenu},
        BackCase{"PauseResumes", BoardKind::Square, open, paused, After::PlayingOn},
        BackCase{"PauseResumesHex", BoardKind::Hex, open, paused, After::PlayingOn},
        BackCase{"RatingPromptCloses", BoardKind::Square, prompting, prompted, After::PlayingOn},
        BackCase{"NoMoveBannerSwallows", BoardKind::Square, stuck, noMoveBanner,
                 After::NoMoveStillUp},
        BackCase{"NoMoveBannerSwallowsHex", BoardKind::Hex, stuck, noMoveBanner,
                 After::NoMoveStillUp},
        BackCase{"ReviveOfferClosesToGameOver", BoardKind::Square, stuck, reviveOffer,
                 After::GameOver},
        BackCase{"GameOverGoesHome", BoardKind::Square, stuckWithoutRevive, gameOver,
                 After::MainMenu},
        BackCase{"GameOverGoesHomeHex", BoardKind::Hex, stuckWithoutRevive, gameOver,
                 After::MainMenu},
        BackCase{"ToastPassesToThePlayScene", BoardKind::Square, open, toast, After::MainMenu},
        BackCase{"ToastPassesToThePauseDialog", BoardKind::Hex, open, toastOverPause,
                 After::PlayingOn}),
    [](const auto& info) { return std::string(info.param.name); });

// A tap on the way out is what the key stands for, sound included; the closing offer, fading on
// top of the game-over dialog, no longer answers: a second key goes to the game-over dialog.
TEST(BackKey, ActsAsTheTapAndThenReachesTheDialogUnderAClosingOne) {
    Journey j(stuckGame(BoardKind::Square));
    ASSERT_TRUE(reviveOffer(j));
    j.advance(0.5);
    j.audio().clear();
    ASSERT_TRUE(handleBackAction());
    EXPECT_EQ(timesPlayed(j, kClick), 1);
    EXPECT_NE(findDialog<WatchVideoDialog>(j), nullptr) << "the offer fades away on top";
    ASSERT_NE(findDialog<LevelCompleteDialog>(j), nullptr);
    EXPECT_EQ(j.host().count("JNI_showRewardedVideo"), 0);

    ASSERT_TRUE(handleBackAction());
    j.step();
    EXPECT_TRUE(isOnMainMenu(j));
}

} // namespace
} // namespace dialogtest
