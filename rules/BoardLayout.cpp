// Layout formulas shared by both play scenes, fed by each board's layout constants.
#include "rules/BoardLayout.h"

namespace game {

float getGapYBase(const BoardRules& rules, const ScreenMetrics& screen) {
    const TrayLayoutConstants& l = rules.layout;
    // With the square constants, height 1920, banner 90 and header 117, this is (1920 - 90 - 117 -
    // 1080 - 333) / 3 = 100.
    return (screen.height - screen.bannerHeight - screen.headerHeight - l.boardHeight -
            l.trayBandHeight) /
           3.0f;
}

BoardPoint getBoardCentre(const BoardRules& rules, const ScreenMetrics& screen) {
    const float gap = getGapYBase(rules, screen);
    // Scene y grows upwards, so the header, gap and drop come off the top.
    return {screen.width / 2.0f,
            screen.height - screen.headerHeight - gap - rules.layout.boardCentreDrop};
}

BoardPoint getTraySlotCentre(const BoardRules& rules, const ScreenMetrics& screen, int slot) {
    const TrayLayoutConstants& l = rules.layout;
    const float gap = getGapYBase(rules, screen);
    // Slot 1 sits on the middle line; on a 1080-wide square board the centres are at x 207, 540
    // and 873.
    return {screen.width / 2.0f + static_cast<float>(slot - 1) * l.traySlotPitch,
            gap + screen.bannerHeight + l.traySlotCentreLift};
}

SlotRect getTraySlotRect(const BoardRules& rules, const ScreenMetrics& screen, int slot) {
    const TrayLayoutConstants& l = rules.layout;
    const BoardPoint centre = getTraySlotCentre(rules, screen, slot);
    // Square slots reach 166 left but 167 right, so neighbouring rectangles meet without a gap.
    return {centre.x - l.traySlotHalf, centre.y - l.traySlotHalf, l.traySlotSize, l.traySlotSize};
}

} // namespace game
