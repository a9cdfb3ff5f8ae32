// Board and tray placement on a phone-shaped window for both boards.
#include "rules/BoardLayout.h"

#include <gtest/gtest.h>

namespace {

constexpr game::ScreenMetrics kPhone{1080, 1920, 270, 160};

// The base gap is 77/3 here, so the y values end in thirds and are compared with a tolerance. The
// slots stand 333 apart around the window's middle: 540 - 333 = 207 and 540 + 333 = 873.
TEST(BoardLayout, SquareOnA1080x1920Window) {
    const game::BoardRules& rules = game::getSquareRules();
    EXPECT_FLOAT_EQ(game::getGapYBase(rules, kPhone), 77.0f / 3.0f);
    const float slotXs[] = {207, 540, 873};
    for (int slot = 0; slot < 3; ++slot) {
        const game::BoardPoint c = game::getTraySlotCentre(rules, kPhone, slot);
        EXPECT_FLOAT_EQ(c.x, slotXs[slot]);
        EXPECT_NEAR(c.y, 461.667f, 0.001f);
    }
    const game::BoardPoint board = game::getBoardCentre(rules, kPhone);
    EXPECT_FLOAT_EQ(board.x, 540.0f);
    EXPECT_NEAR(board.y, 1194.333f, 0.001f);
}

// With a whole base gap of 73 the centres are whole numbers too, so the points can be compared
// exactly. The slots stand 300 apart.
TEST(BoardLayout, HexOnA1080x1920Window) {
    const game::BoardRules& rules = game::getHexRules();
    EXPECT_FLOAT_EQ(game::getGapYBase(rules, kPhone), 73.0f);
    const float slotXs[] = {240, 540, 840};
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(game::getTraySlotCentre(rules, kPhone, slot),
                  (game::BoardPoint{slotXs[slot], 513}));
    }
    EXPECT_EQ(game::getBoardCentre(rules, kPhone), (game::BoardPoint{540, 1222}));
}

// The hex slot rectangle is 300 wide, the square one 333.
TEST(BoardLayout, TouchBesideASlot) {
    for (const game::BoardRules* rules : {&game::getSquareRules(), &game::getHexRules()}) {
        const game::BoardPoint centre = game::getTraySlotCentre(*rules, kPhone, 1);
        const game::SlotRect rect = game::getTraySlotRect(*rules, kPhone, 1);
        // Half of 333 is 166.5 and half of 300 is 150, so a touch 160 to the side is inside the
        // square slot only.
        const bool hits160 = rect.containsPoint({centre.x + 160, centre.y});
        EXPECT_EQ(hits160, rules == &game::getSquareRules());
        EXPECT_TRUE(rect.containsPoint({centre.x - 140, centre.y + 140}));
        EXPECT_FALSE(rect.containsPoint({centre.x, centre.y + 200}));
    }
}

} // namespace
