// A game left in the middle of a clear: the stored score already holds the points of the
// bursts still to come, and they reach the best score too, however the game was left.
#include "tests/dialogs/DialogJourney.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace dialogtest {
namespace {

using gametest::boardRecord;
using gametest::squareRows;

struct LeaveCase {
    const char* name;
    // Leaves the game whose clear is under way; returns the run that sees the store after.
    std::function<void(std::unique_ptr<Journey>&, const LaunchOptions&)> leave;
};
void PrintTo(const LeaveCase& c, std::ostream* out) {
    *out << c.name;
}

void restartFromPause(std::unique_ptr<Journey>& j, const LaunchOptions&) {
    tapPause(*j);
    tapButton(*j, findDialog<PauseDialog>(*j), buttons::kPauseRestart);
    j->advance(0.4);
    ASSERT_EQ(j->score(), 0) << "a new game";
}

void homeFromPause(std::unique_ptr<Journey>& j, const LaunchOptions&) {
    tapPause(*j);
    tapButton(*j, findDialog<PauseDialog>(*j), buttons::kPauseHome);
    j->step();
    ASSERT_TRUE(isOnMainMenu(*j));
}

// The program ends; the next launch starts the mode afresh.
void relaunchFresh(std::unique_ptr<Journey>& j, const LaunchOptions& earlier) {
    const std::string data = j->dataDir();
    j.reset();
    LaunchOptions again = relaunchOf(earlier, data);
    again.resume = false;
    j = std::make_unique<Journey>(again);
    j->advance(0.3);
    ASSERT_EQ(j->score(), 0);
}

class LeftMidClear : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeftMidClear, ThePointsStillToBurstReachTheBestScore) {
    testsupport::TempDir data;
    // Row 4 full but for its last cell, a single in the tray: one drop clears the row (200).
    LaunchOptions options = Journey::resumed(
        BoardKind::Square, boardRecord(squareRows({4}, {{4, 9}})) + ",7,7,3", "0,1,0,0,2,1");
    options.dataDir = data.path();
    options.ints["plumtide_key_best_score1010"] = 100;
    auto j = std::make_unique<Journey>(options);
    j->advance(0.3);
    ASSERT_TRUE(j->dragSlotTo(0, {4, 9}));
    j->advance(0.25 + 0.3 + 0.06 * 2);
    ASSERT_LT(j->score(), 150) << "the clear is still bursting";
    ASSERT_EQ(j->storedInt("key_store_score"), 200);

    GetParam().leave(j, options);
    EXPECT_EQ(j->storedInt("plumtide_key_best_score"), 200);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeftMidClear,
                         ::testing::Values(LeaveCase{"RestartFromThePause", restartFromPause},
                                           LeaveCase{"HomeFromThePause", homeFromPause},
                                           LeaveCase{"ProgramEndsThenAFreshStart", relaunchFresh}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace dialogtest
