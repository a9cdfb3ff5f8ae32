// The rating prompt: when a game start brings it, and what stars, submit, the store button and
// close do, tapped as a player taps them.
#include "tests/dialogs/DialogJourney.h"

#include "engine/label/Label.h"

#include <gtest/gtest.h>

#include <ostream>

namespace dialogtest {
namespace {

// Seeds the stored launch, play and vote counters, starts a game from them and looks for the
// rating prompt in the running journey. The prompt is expected when the earlier plays of both
// modes plus the game now starting make a multiple of four, given enough launches and no stored
// vote. The interaction tests start from counters that satisfy this, wait for the prompt to fade
// in, tap it, then check the dialogs left open, the click sound, the host calls and the vote flag.
// That flag outlives a journey through its data directory, which lets a second launch be tested.
constexpr const char* kVoted = "plumtide_key_voted";

// A game start after `launches` earlier launches, with the modes played that often before.
LaunchOptions gameStart(BoardKind board, int launches, int squarePlays, int hexPlays,
                        bool voted = false) {
    LaunchOptions options = openGame(board);
    options.ints["launch_time"] = launches;
    options.ints["find_key_playtimes1010"] = squarePlays;
    options.ints["find_key_playtimesHEX"] = hexPlays;
    options.bools[kVoted] = voted;
    return options;
}

// A key that was never written reads as false, so a fresh store counts as not voted.
bool isVoted() {
    return eng::UserDefault::getInstance()->getBoolForKey(kVoted, false);
}

// Taps the pause menu's restart and lets the new game come in.
void restartFromPause(Journey& j) {
    tapPause(j);
    tapButton(j, findDialog<PauseDialog>(j), buttons::kPauseRestart);
    // Callers look for the new game's prompt as soon as this returns, so the wait has to outlast
    // the change of scene.
    j.advance(0.4);
}

// The two play counts are added together: square 4 and hex 3 make the game being started the
// eighth.
struct PolicyCase {
    const char* name;
    BoardKind board;
    int launches; // before this one
    int squarePlays, hexPlays;
    bool voted;
    bool prompts;
};
// GoogleTest finds this by argument lookup and shows the case's name in failures instead of its
// raw bytes.
void PrintTo(const PolicyCase& c, std::ostream* out) {
    *out << c.name;
}

class PromptPolicy : public ::testing::TestWithParam<PolicyCase> {};

TEST_P(PromptPolicy, TheFourthGameOfEveryFourFromTheThirdLaunchOn) {
    const PolicyCase& c = GetParam();
    Journey j(gameStart(c.board, c.launches, c.squarePlays, c.hexPlays, c.voted));
    // No time is advanced first, so the prompt must already exist once the journey is built; only
    // its fade is left to run.
    EXPECT_EQ(findDialog<VoteDialog>(j) != nullptr, c.prompts);
    if (c.prompts) {
        j.advance(0.55);
        EXPECT_EQ(findDialog<VoteDialog>(j)->getOpacity(), 255);
    }
}

// With two earlier launches, 3 + 0 earlier plays make this game 4 and it prompts, while 3 + 2 make
// it game 6 and it does not. The tutorial case also adds up to 4, but its hex count is 0, unlike
// the prompting hex case with 2 + 1. The voted case differs from the first one only in its flag.
INSTANTIATE_TEST_SUITE_P(
    Starts, PromptPolicy,
    ::testing::Values(PolicyCase{"ThirdLaunchFourthGame", BoardKind::Square, 2, 3, 0, false, true},
                      PolicyCase{"SecondLaunch", BoardKind::Square, 1, 3, 0, false, false},
                      PolicyCase{"FifthGame", BoardKind::Square, 2, 4, 0, false, false},
                      PolicyCase{"SixthGame", BoardKind::Square, 2, 3, 2, false, false},
                      PolicyCase{"SeventhGame", BoardKind::Square, 5, 6, 0, false, false},
                      PolicyCase{"EighthGame", BoardKind::Square, 5, 4, 3, false, true},
                      PolicyCase{"HexFourthGame", BoardKind::Hex, 2, 2, 1, false, true},
                      PolicyCase{"NeverInTheTutorial", BoardKind::Hex, 2, 3, 0, false, false},
                      PolicyCase{"AfterVoting", BoardKind::Square, 2, 3, 0, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RatingPrompt, AStuckGameGoesToItsNoMoveStepInstead) {
    LaunchOptions options = stuckGame(BoardKind::Square);
    // The same counters as the prompting fourth game, so only the stuck board can account for the
    // missing prompt.
    options.ints["launch_time"] = 2;
    options.ints["find_key_playtimes1010"] = 3;
    Journey j(options);
    EXPECT_EQ(findDialog<VoteDialog>(j), nullptr);
    j.advance(0.6);
    EXPECT_NE(findDialog<NoMoveDialog>(j), nullptr);
}

TEST(RatingPrompt, ClosingLeavesTheFlagAndThePromptReturnsFourGamesLater) {
    // Three earlier plays make this the fourth game, so the restarts below are games five to
    // eight.
    Journey j(gameStart(BoardKind::Square, 2, 3, 0));
    VoteDialog* prompt = findDialog<VoteDialog>(j);
    ASSERT_NE(prompt, nullptr);
    j.advance(0.6);
    // Emptied just before the tap, so that the count below covers this one click alone.
    j.audio().clear();
    tapButton(j, prompt, buttons::kVoteClose);
    EXPECT_EQ(timesPlayed(j, kClick), 1);
    EXPECT_EQ(findDialog<VoteDialog>(j), nullptr);
    EXPECT_FALSE(isVoted());
    ASSERT_TRUE(j.dragSlotTo(0, {4, 4})) << "the board is free again";

    for (int game = 5; game <= 8; ++game) {
        restartFromPause(j);
        // Checked after each restart, so a prompt that comes too early fails as surely as one
        // missing from game eight.
        EXPECT_EQ(findDialog<VoteDialog>(j) != nullptr, game == 8) << "game " << game;
    }
    // The prompt of a game that came in through the scene fade listens like the first one.
    VoteDialog* again = findDialog<VoteDialog>(j);
    ASSERT_NE(again, nullptr);
    j.advance(0.6);
    EXPECT_FALSE(j.dragSlotTo(0, {4, 4})) << "the prompt keeps the board out of reach";
    tapButton(j, again, buttons::kVoteClose);
    EXPECT_EQ(findDialog<VoteDialog>(j), nullptr);
    // The same drag that was refused under the prompt now works. Cell (4, 4) is free again because
    // the restarts replaced the board used by the first drop.
    EXPECT_TRUE(j.dragSlotTo(0, {4, 4}));
}

// Stars light up to the one tapped; submit appears with the first tap.
TEST(RatingPrompt, StarsLightUpToTheLastOneTapped) {
    Journey j(gameStart(BoardKind::Square, 2, 3, 0));
    VoteDialog* prompt = findDialog<VoteDialog>(j);
    ASSERT_NE(prompt, nullptr);
    j.advance(0.6);
    eng::Node* submit = dialogButton(prompt, buttons::kVoteSubmit);
    EXPECT_FALSE(submit->isVisible());
    // Submit cannot be tapped before a star has been.
    tapNode(j, submit);
    EXPECT_FALSE(isVoted());
    tapNode(j, starButton(prompt, 3));
    EXPECT_TRUE(submit->isVisible());
    // Tapping a lower star after a higher one checks that a rating can go down as well as up.
    tapNode(j, starButton(prompt, 1));
    EXPECT_EQ(prompt->getRating(), 1);
    eng::Node* widget = prompt->getChildByTag(VoteDialog::kStarsTag);
    for (int k = 1; k <= 5; ++k) {
        // Child 1000 + k shows star k as lit. With a rating of 1 only 1001 may be visible, so
        // whatever the tap on star 3 lit has to go out again.
        EXPECT_EQ(widget->getChildByTag(1000 + k)->isVisible(), k == 1) << "star " << k;
    }
    EXPECT_TRUE(submit->isVisible());
}

// The parameter is the star tapped; five is left out because it leads to another step.
class FewStars : public ::testing::TestWithParam<int> {};

TEST_P(FewStars, SubmitThanksWithAToastAndThePromptNeverReturns) {
    testsupport::TempDir data;
    LaunchOptions options = gameStart(BoardKind::Square, 2, 3, 0);
    options.dataDir = data.path();
    {
        // The inner scope ends this journey before the later one opens the same data directory.
        Journey j(options);
        VoteDialog* prompt = findDialog<VoteDialog>(j);
        ASSERT_NE(prompt, nullptr);
        j.advance(0.6);
        tapNode(j, starButton(prompt, GetParam()));
        j.audio().clear();
        tapButton(j, prompt, buttons::kVoteSubmit);
        EXPECT_EQ(timesPlayed(j, kClick), 1);
        EXPECT_EQ(findDialog<VoteDialog>(j), nullptr);
        EXPECT_TRUE(isVoted());
        auto* toast = findDialog<MessageDialog>(j);
        ASSERT_NE(toast, nullptr);
        EXPECT_EQ(
            dynamic_cast<eng::Label*>(toast->getChildByTag(MessageDialog::kTextTag))->getString(),
            "Thank you for your feedback!");
        // Fewer than five stars must not send the player to the store.
        EXPECT_EQ(j.host().count("JNI_OpenVoteUs"), 0);
    }
    // Four games later, on a later launch: no prompt.
    LaunchOptions later = relaunchOf(options, data.path());
    // Seven earlier plays make this the eighth game, a multiple of four, so the stored vote is
    // what has to hold the prompt back.
    later.ints["find_key_playtimes1010"] = 7;
    Journey j(later);
    EXPECT_EQ(findDialog<VoteDialog>(j), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Stars, FewStars, ::testing::Values(1, 2, 3, 4));

// Five stars lead on to the review step; `store` taps the store button, else close.
class FiveStars : public ::testing::TestWithParam<bool> {};

TEST_P(FiveStars, LeadToTheReviewStep) {
    const bool store = GetParam();
    // Hex with 2 + 1 earlier plays is again the fourth game, and the nonzero hex count keeps it
    // clear of the tutorial case.
    Journey j(gameStart(BoardKind::Hex, 2, 2, 1));
    VoteDialog* prompt = findDialog<VoteDialog>(j);
    ASSERT_NE(prompt, nullptr);
    j.advance(0.6);
    tapNode(j, starButton(prompt, 5));
    tapButton(j, prompt, buttons::kVoteSubmit);
    // Comparing pointers shows that the same dialog changes its content and no second one is
    // opened.
    ASSERT_EQ(findDialog<VoteDialog>(j), prompt) << "the prompt stays for the review step";
    // The vote is recorded on submit already, before the player chooses between store and close.
    EXPECT_TRUE(isVoted());
    EXPECT_EQ(findDialog<MessageDialog>(j), nullptr);
    EXPECT_FALSE(prompt->getChildByTag(VoteDialog::kStarsTag)->isVisible());
    EXPECT_FALSE(dialogButton(prompt, buttons::kVoteSubmit)->isVisible());
    EXPECT_TRUE(dialogButton(prompt, buttons::kVoteStore)->isVisible());
    auto* title = dynamic_cast<eng::Label*>(prompt->getChildByTag(VoteDialog::kTitleTag));
    EXPECT_EQ(title->getString(), "Thank you");
    auto* description =
        dynamic_cast<eng::Label*>(prompt->getChildByTag(VoteDialog::kDescriptionTag));
    EXPECT_TRUE(description->isVisible());
    // Only the store's name is looked for, so the wording around it can change freely.
    EXPECT_NE(description->getString().find("Google Play"), std::string::npos);

    j.audio().clear();
    tapButton(j, prompt, store ? buttons::kVoteStore : buttons::kVoteClose);
    EXPECT_EQ(timesPlayed(j, kClick), 1);
    EXPECT_EQ(findDialog<VoteDialog>(j), nullptr);
    EXPECT_EQ(j.host().count("JNI_OpenVoteUs"), store ? 1 : 0);
    EXPECT_TRUE(isVoted()) << "closing the review step leaves the player marked as voted";
    ASSERT_TRUE(j.dragSlotTo(0, {4, 4}));
}

INSTANTIATE_TEST_SUITE_P(Buttons, FiveStars, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Store" : "Close"; });

} // namespace
} // namespace dialogtest
