/*
 * Launches a default journey and checks its guide and board after half a second.
 */
#include "tests/game/GameJourney.h"
#include <gtest/gtest.h>
using namespace gametest;
TEST(Smoke, SquareStarts) {
    Journey j(LaunchOptions{});
    j.advance(0.5);
    EXPECT_TRUE(j.isGuideRunning());
    EXPECT_EQ(j.boardCells().size(), 23u);
}
