// The pause menu (resume, restart, home, the sound switch) and what waits for it, the sound
// switch of the game-over dialog, the toast, and touches that never reach the board under a
// modal dialog.
#include "tests/dialogs/DialogJourney.h"

#include "data/UserData.h"
#include "dialogs/DialogHost.h"
#include "engine/label/Label.h"
#include "engine/scene/MenuItem.h"
#include "rules/BoardGeometry.h"

#include <gtest/gtest.h>

#include <ostream>

namespace dialogtest {
namespace {

using gametest::boardRecord;

// The fixture holds nothing: every test builds its own Journey from the board parameter, so no
// state passes from the square run to the hex run.
class Pause : public ::testing::TestWithParam<BoardKind> {};

TEST_P(Pause, ResumeIsSilentAndTheBoardPlaysOn) {
    Journey j(openGame(GetParam()));
    j.advance(0.3);
    // Dropping what was heard during the launch makes the count below cover the pause tap alone.
    j.audio().clear();
    tapPause(j);
    PauseDialog* pause = findDialog<PauseDialog>(j);
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(timesPlayed(j, kClick), 1) << "the pause button clicks";
    EXPECT_TRUE(isPaused(j));
    // Time for the menu to fade in; 255 is full opacity.
    j.advance(0.35);
    EXPECT_EQ(pause->getOpacity(), 255);

    j.audio().clear();
    // Taken with the menu already open, so the "banners + 1" below measures only what closing it
    // does.
    const int banners = j.host().count("JNI_showBanner");
    tapButton(j, pause, buttons::kPauseResume);
    EXPECT_EQ(findDialog<PauseDialog>(j), nullptr);
    EXPECT_TRUE(j.audio().getPlayedNames().empty()) << "resume is silent";
    EXPECT_FALSE(isPaused(j));
    EXPECT_EQ(j.host().count("JNI_showBanner"), banners + 1);
    // A real drop, not just the cleared pause flag, proves that touches reach the board again.
    ASSERT_TRUE(j.dragSlotTo(0, {4, 4}));
}

TEST_P(Pause, RestartStartsANewGameOfTheSameModeAndAsksForAnInterstitial) {
    Journey j(openGame(GetParam()));
    j.advance(0.3);
    // Puts a piece on the board and time on the game, so that the empty board after the restart
    // can only be a new game's.
    ASSERT_TRUE(j.dragSlotTo(0, {4, 4}));
    j.advance(0.5);
    // Kept only to compare addresses. The restart replaces the layer, so this pointer must not be
    // dereferenced afterwards.
    const eng::Node* oldLayer = j.playLayer();
    tapPause(j);
    const int ads = j.host().count("JNI_showFullScreenAd");
    j.audio().clear();
    // Emptied just before the tap, so that the last entry checked below belongs to the restart.
    // The earlier ad count survives only as the failure message.
    j.host().calls.clear();
    tapButton(j, findDialog<PauseDialog>(j), buttons::kPauseRestart);
    EXPECT_EQ(timesPlayed(j, kClick), 1);
    EXPECT_GE(j.host().count("JNI_showFullScreenAd"), 1) << ads;
    // The banner comes back as the menu closes, then goes for the interstitial.
    ASSERT_FALSE(j.host().calls.empty());
    // back() on an empty record would be undefined, hence the ASSERT before it.
    EXPECT_EQ(j.host().calls.back(), "JNI_hideBanner");
    j.advance(0.4);
    ASSERT_NE(j.playLayer(), oldLayer);
    EXPECT_EQ(countModalDialogs(j), 0);
    EXPECT_TRUE(j.boardCells().empty());
    EXPECT_EQ(j.score(), 0);
    EXPECT_TRUE(j.isUserOpEnabled());
    EXPECT_EQ(readStoredGame(j).board, "");
}

TEST_P(Pause, HomeLeadsToTheMainMenuWithTheGameKept) {
    Journey j(openGame(GetParam()));
    j.advance(0.3);
    ASSERT_TRUE(j.dragSlotTo(0, {4, 4}));
    j.advance(0.5);
    // Read before the pause, so that anything the menu or the way home writes to the store shows
    // up as a difference in the final comparison.
    const StoredGame kept = readStoredGame(j);
    tapPause(j);
    j.audio().clear();
    tapButton(j, findDialog<PauseDialog>(j), buttons::kPauseHome);
    EXPECT_EQ(timesPlayed(j, kClick), 1);
    j.step();
    EXPECT_TRUE(isOnMainMenu(j));
    EXPECT_EQ(readStoredGame(j), kept);
}

// Paused and resumed within the half second before the banner: one banner, at its time.
TEST_P(Pause, AShortPauseBeforeTheBannerBringsOneBanner) {
    Journey j(stuckGame(GetParam(), 0));
    // Three frames are well inside the half second, so the banner is still pending when the menu
    // opens.
    j.step(3);
    tapPause(j);
    tapButton(j, findDialog<PauseDialog>(j), buttons::kPauseResume);
    j.advance(1.0);
    // If the wait from before the pause and the one begun by resuming both ran out, there would be
    // two banners here.
    EXPECT_EQ(countDialogs<NoMoveDialog>(j), 1);
    j.advance(2.5);
    EXPECT_EQ(countDialogs<LevelCompleteDialog>(j), 1);
    j.advance(2.0);
    // Two more seconds catch a late duplicate: by now the game-over dialog must be the only modal
    // one.
    EXPECT_EQ(countModalDialogs(j), 1);
}

INSTANTIATE_TEST_SUITE_P(Boards, Pause, ::testing::Values(BoardKind::Square, BoardKind::Hex),
                         [](const auto& info) { return std::string(getBoardName(info.param)); });

// The sound switch of the pause menu and of the game-over dialog.
struct SoundCase {
    // Becomes the end of the test's name, so it must be unique in the suite and made of characters
    // googletest accepts there, such as letters and digits.
    const char* name;
    BoardKind board;
    bool gameOver; // else the pause menu
    bool soundOn;
};
// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SoundCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const SoundCase& c, std::ostream* out) {
    *out << c.name;
}

class SoundSwitch : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SoundSwitch, ShowsTheStoredSwitchAndFlipsIt) {
    const SoundCase& c = GetParam();
    LaunchOptions options = c.gameOver ? stuckGame(c.board, 0) : openGame(c.board);
    // Set before the Journey is built, because the launch has to find the switch already stored.
    options.bools["plumtide_key_sound"] = c.soundOn;
    Journey j(options);
    eng::Node* dialog = nullptr;
    int toggleIndex = 0;
    if (c.gameOver) {
        // 0.6 passes the half second before the no-move banner, and 2.6 outlasts the banner, after
        // which the game-over dialog is up.
        j.advance(0.6 + 2.6);
        dialog = findDialog<LevelCompleteDialog>(j);
        toggleIndex = buttons::kGameOverSound;
    } else {
        j.step();
        tapPause(j);
        dialog = findDialog<PauseDialog>(j);
        toggleIndex = buttons::kPauseSound;
    }
    ASSERT_NE(dialog, nullptr);
    j.advance(0.5);
    // The cast gives null if the index leads to another kind of button, which the next check turns
    // into a clean failure.
    auto* toggle = dynamic_cast<eng::MenuItemToggle*>(dialogButton(dialog, toggleIndex));
    ASSERT_NE(toggle, nullptr);
    // Index 0 stands for sound on and 1 for off. Starting with sound on, the index reads 0, then 1
    // after the first tap, then 0 again after the second.
    EXPECT_EQ(toggle->getSelectedIndex(), c.soundOn ? 0 : 1);

    j.audio().clear();
    tapNode(j, toggle);
    EXPECT_EQ(UserData::sharedUserData()->isSoundEnable(), !c.soundOn);
    // The old value is passed as the default on purpose: if the key were never written, the call
    // would return c.soundOn and the check would fail instead of passing by luck.
    EXPECT_EQ(eng::UserDefault::getInstance()->getBoolForKey("plumtide_key_sound", c.soundOn),
              !c.soundOn);
    EXPECT_EQ(toggle->getSelectedIndex(), c.soundOn ? 1 : 0);
    // The click is heard only when sound has just been switched on.
    EXPECT_EQ(timesPlayed(j, kClick), c.soundOn ? 0 : 1);
    EXPECT_NE(findDialog<ModalDialog>(j), nullptr) << "the switch leaves the dialog open";

    // The dialog is still open, so the same toggle can be tapped again; the second tap must bring
    // back the starting state.
    tapNode(j, toggle);
    EXPECT_EQ(UserData::sharedUserData()->isSoundEnable(), c.soundOn);
    EXPECT_EQ(toggle->getSelectedIndex(), c.soundOn ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, SoundSwitch,
    ::testing::Values(SoundCase{"SquarePauseOn", BoardKind::Square, false, true},
                      SoundCase{"SquarePauseOff", BoardKind::Square, false, false},
                      SoundCase{"HexPauseOn", BoardKind::Hex, false, true},
                      SoundCase{"SquareGameOverOn", BoardKind::Square, true, true},
                      SoundCase{"SquareGameOverOff", BoardKind::Square, true, false},
                      SoundCase{"HexGameOverOff", BoardKind::Hex, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// While the pause menu is up, neither the end-of-game decision nor the banner comes; resuming
// brings them, half a second after the decision as always.
struct DeferCase {
    const char* name;
    BoardKind board;
    bool pauseBeforeTheDecision; // during the drop's clear step, else before the banner
};
void PrintTo(const DeferCase& c, std::ostream* out) {
    *out << c.name;
}

// The ASSERTs in pauseBeforeBanner only return from that helper, not from the test that called it.
// That is why each test checks HasFatalFailure() before going on.
class PauseDefers : public ::testing::TestWithParam<DeferCase> {
protected:
    // Opens the pause menu at the chosen moment before the banner.
    static void pauseBeforeBanner(Journey& j, const DeferCase& c) {
        if (c.pauseBeforeTheDecision) {
            j.advance(0.3);
            // The drop uses up the last move. No time may pass between it and the pause tap, or
            // the decision could come first.
            ASSERT_TRUE(j.dragSlotTo(0, nearlyStuck(c.board).drop));
            ASSERT_TRUE(j.isUserOpEnabled()) << "the decision is still to come";
            tapPause(j);
        } else {
            j.step(3);
            tapPause(j);
        }
        ASSERT_NE(findDialog<PauseDialog>(j), nullptr);
        ASSERT_EQ(findDialog<NoMoveDialog>(j), nullptr);
    }
    // Must branch on the same flag as pauseBeforeBanner, since the drop made there fits only the
    // board that nearlyStuck sets up.
    static LaunchOptions launch(const DeferCase& c) {
        return c.pauseBeforeTheDecision ? nearlyStuck(c.board).options : stuckGame(c.board, 0);
    }
};

TEST_P(PauseDefers, TheNoMoveStepWaitsForResume) {
    const DeferCase& c = GetParam();
    Journey j(launch(c));
    pauseBeforeBanner(j, c);
    if (HasFatalFailure()) {
        return;
    }
    // Longer than the 0.5 before the banner and the 2.6 after it together (3.1), so both later
    // dialogs would have had time to appear. The one dialog counted is the menu itself.
    j.advance(4.0);
    EXPECT_EQ(countModalDialogs(j), 1) << "nothing opens over the pause menu";
    EXPECT_FALSE(readStoredGame(j).over);

    tapButton(j, findDialog<PauseDialog>(j), buttons::kPauseResume);
    EXPECT_FALSE(j.isUserOpEnabled()) << "resuming decides: no move is left";
    // 0.4 and then 0.2 more bracket the half second: no banner at 0.4, one at 0.6. The wait is
    // thus counted from the resume, not from the time before the pause.
    j.advance(0.4);
    EXPECT_EQ(findDialog<NoMoveDialog>(j), nullptr);
    j.advance(0.2);
    EXPECT_EQ(countDialogs<NoMoveDialog>(j), 1);
    j.advance(2.6);
    EXPECT_EQ(countDialogs<LevelCompleteDialog>(j), 1);
}

TEST_P(PauseDefers, RestartFromThePauseMenuLeavesTheWaitingStepBehind) {
    const DeferCase& c = GetParam();
    Journey j(launch(c));
    pauseBeforeBanner(j, c);
    if (HasFatalFailure()) {
        return;
    }
    tapButton(j, findDialog<PauseDialog>(j), buttons::kPauseRestart);
    // Again longer than the whole 3.1 second sequence, so a step left over from the old game would
    // show itself over the new one.
    j.advance(4.0);
    EXPECT_EQ(countModalDialogs(j), 0);
    EXPECT_TRUE(j.isUserOpEnabled());
    EXPECT_TRUE(j.boardCells().empty());
    const StoredGame fresh = readStoredGame(j);
    EXPECT_FALSE(fresh.over);
    EXPECT_EQ(fresh.board, "");
}

INSTANTIATE_TEST_SUITE_P(
    Moments, PauseDefers,
    ::testing::Values(DeferCase{"SquareBeforeTheDecision", BoardKind::Square, true},
                      DeferCase{"HexBeforeTheDecision", BoardKind::Hex, true},
                      DeferCase{"SquareBeforeTheBanner", BoardKind::Square, false},
                      DeferCase{"HexBeforeTheBanner", BoardKind::Hex, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Under every modal dialog the board and its header are out of reach, also while the dialog is
// faded out: a touch on a tray piece picks nothing and the pause button does not answer.
enum class Modal { Pause, RatingPrompt, NoMove, Offer, GameOverPeeking };
struct ModalCase {
    const char* name;
    BoardKind board;
    Modal modal;
};
void PrintTo(const ModalCase& c, std::ostream* out) {
    *out << c.name;
}

class UnderAModalDialog : public ::testing::TestWithParam<ModalCase> {};

TEST_P(UnderAModalDialog, TouchesNeverReachTheBoard) {
    const ModalCase& c = GetParam();
    LaunchOptions options;
    switch (c.modal) {
    case Modal::Pause:
        options = openGame(c.board);
        break;
    case Modal::RatingPrompt:
        options = openGame(c.board);
        options.ints["launch_time"] = 2;
        options.ints["find_key_playtimes" + Journey::gameName(c.board)] = 3;
        break;
    // The other three all start from a stuck game. The second argument decides what follows the
    // banner: 1 leads to the video offer, 0 straight to the game-over dialog.
    default:
        options = stuckGame(c.board, c.modal == Modal::Offer ? 1 : 0);
        break;
    }
    Journey j(options);
    // Tray and board are recorded before any dialog is brought up by a tap or by waiting, and
    // compared after the touches.
    const std::vector<Journey::PieceInfo> tray = j.trayPieces();
    const std::vector<Journey::CellInfo> board = j.boardCells();
    switch (c.modal) {
    case Modal::Pause:
        j.step();
        tapPause(j);
        ASSERT_NE(findDialog<PauseDialog>(j), nullptr);
        break;
    case Modal::RatingPrompt:
        // Just opened: still nearly transparent.
        ASSERT_NE(findDialog<VoteDialog>(j), nullptr);
        EXPECT_LT(findDialog<VoteDialog>(j)->getOpacity(), 40);
        break;
    case Modal::NoMove:
        j.advance(0.7);
        ASSERT_NE(findDialog<NoMoveDialog>(j), nullptr);
        break;
    case Modal::Offer:
        j.advance(0.6 + 2.6);
        ASSERT_NE(findDialog<WatchVideoDialog>(j), nullptr);
        break;
    case Modal::GameOverPeeking:
        // The extra 0.6 lets the game-over dialog come up fully before the finger goes down.
        j.advance(0.6 + 2.6 + 0.6);
        ASSERT_NE(findDialog<LevelCompleteDialog>(j), nullptr);
        // A first finger down on the background fades the dialog out.
        j.harness().touchDown(emptySpot(), 1);
        // Finger 1 is not lifted in this test, so the drag and the tap below are made while the
        // dialog is faded out.
        j.advance(0.25);
        ASSERT_EQ(findDialog<LevelCompleteDialog>(j)->getOpacity(), 0);
        break;
    }
    // Compared with itself later rather than with a fixed value, because the dialogs differ: a
    // stuck game already has input disabled, a paused one need not.
    const int dialogs = countModalDialogs(j);
    const bool userOp = j.isUserOpEnabled();

    // A drag from a tray piece onto the board.
    j.harness().touchDown(j.slotCentre(0));
    // Gives a lifted piece time to show as a change in the tray.
    j.advance(0.2);
    EXPECT_EQ(j.trayPieces(), tray) << "nothing is lifted";
    j.harness().touchMove(j.cellWorldCentre({4, 4}));
    j.step();
    j.harness().touchUp(j.cellWorldCentre({4, 4}));
    j.step();
    EXPECT_EQ(j.boardCells(), board);
    // The pause button.
    tapPause(j);
    EXPECT_EQ(countModalDialogs(j), dialogs);
    // In the Pause case the menu already open is the one expected; a second tap that got through
    // would make it two.
    EXPECT_EQ(countDialogs<PauseDialog>(j), c.modal == Modal::Pause ? 1 : 0);
    EXPECT_EQ(j.isUserOpEnabled(), userOp);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, UnderAModalDialog,
    ::testing::Values(ModalCase{"SquarePause", BoardKind::Square, Modal::Pause},
                      ModalCase{"HexPause", BoardKind::Hex, Modal::Pause},
                      ModalCase{"SquareRatingPrompt", BoardKind::Square, Modal::RatingPrompt},
                      ModalCase{"HexRatingPrompt", BoardKind::Hex, Modal::RatingPrompt},
                      ModalCase{"SquareNoMove", BoardKind::Square, Modal::NoMove},
                      ModalCase{"HexNoMove", BoardKind::Hex, Modal::NoMove},
                      ModalCase{"SquareOffer", BoardKind::Square, Modal::Offer},
                      ModalCase{"SquareGameOverPeeking", BoardKind::Square, Modal::GameOverPeeking},
                      ModalCase{"HexGameOverPeeking", BoardKind::Hex, Modal::GameOverPeeking}),
    [](const auto& info) { return std::string(info.param.name); });

// The toast never blocks the board, and a second one replaces the first at once.
class Toast : public ::testing::TestWithParam<BoardKind> {};

TEST_P(Toast, TheBoardPlaysOnUnderIt) {
    // The thanks for a rating of two stars, from the prompt at the fourth game.
    LaunchOptions options = openGame(GetParam());
    options.ints["launch_time"] = 2;
    // 2 and 1 make three earlier games over both modes, so this launch is the fourth whichever
    // board is the parameter.
    options.ints["find_key_playtimes1010"] = 2;
    options.ints["find_key_playtimesHEX"] = 1;
    Journey j(options);
    auto* prompt = findDialog<VoteDialog>(j);
    ASSERT_NE(prompt, nullptr);
    j.advance(0.6);
    tapNode(j, starButton(prompt, 2));
    tapButton(j, prompt, buttons::kVoteSubmit);
    j.advance(0.3);
    ASSERT_NE(findDialog<MessageDialog>(j), nullptr);
    // The toast is on screen here and yet not counted, as it is not a modal dialog; this is what
    // leaves the board within reach.
    ASSERT_EQ(countModalDialogs(j), 0);
    ASSERT_TRUE(j.dragSlotTo(0, {4, 4}));
    EXPECT_TRUE(j.isOccupied(4, 4));
    ASSERT_NE(findDialog<MessageDialog>(j), nullptr) << "still showing";
    tapPause(j);
    EXPECT_NE(findDialog<PauseDialog>(j), nullptr);
}

TEST_P(Toast, ASecondReplacesTheFirstAtOnceAndRunsItsFullTime) {
    Journey j(openGame(GetParam()));
    // square() and hex() return different pointer types, so both are cast to the shared base to
    // give the conditional a single type.
    DialogHost* host = GetParam() == BoardKind::Square ? static_cast<DialogHost*>(j.square())
                                                       : static_cast<DialogHost*>(j.hex());
    host->showMessage("first");
    j.advance(0.8);
    host->showMessage("second");
    // Checked without a step in between: the first toast must be gone as soon as showMessage
    // returns.
    ASSERT_EQ(countDialogs<MessageDialog>(j), 1);
    auto* toast = findDialog<MessageDialog>(j);
    EXPECT_EQ(dynamic_cast<eng::Label*>(toast->getChildByTag(MessageDialog::kTextTag))->getString(),
              "second");
    j.step();
    EXPECT_LT(toast->getOpacity(), 40) << "it fades in from nothing";
    // One frame and 1.5 seconds after its start the second toast is still up, and 0.15 later it is
    // gone. Had it inherited the first one's time, 0.8 of which was spent, it would have vanished
    // long before.
    j.advance(1.5);
    EXPECT_EQ(findDialog<MessageDialog>(j), toast);
    j.advance(0.15);
    EXPECT_EQ(findDialog<MessageDialog>(j), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Boards, Toast, ::testing::Values(BoardKind::Square, BoardKind::Hex),
                         [](const auto& info) { return std::string(getBoardName(info.param)); });

} // namespace
} // namespace dialogtest
