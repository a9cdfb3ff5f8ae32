// Where a play scene puts its board and its tray slots for a given window.
#pragma once

#include "rules/BoardGeometry.h"
#include "rules/BoardRules.h"

namespace game {

// The window metrics the layout depends on, in design units.
struct ScreenMetrics {
    float width = 0.0f;
    float height = 0.0f;
    float bannerHeight = 0.0f;
    float headerHeight = 0.0f;
};

struct SlotRect {
    float x = 0.0f; // left
    float y = 0.0f; // bottom
    float width = 0.0f;
    float height = 0.0f;

    // Edges included, like the engine's rectangle test.
    bool containsPoint(BoardPoint p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

// The free height is split into three equal gaps: header to board, board to tray, tray to banner.
float getGapYBase(const BoardRules& rules, const ScreenMetrics& screen);
// The centre of the board layers in scene coordinates.
BoardPoint getBoardCentre(const BoardRules& rules, const ScreenMetrics& screen);
// Tray slot centres (slot 0, 1, 2 from left to right), in scene coordinates.
BoardPoint getTraySlotCentre(const BoardRules& rules, const ScreenMetrics& screen, int slot);
// The rectangle a touch must start in to pick the piece of that slot.
SlotRect getTraySlotRect(const BoardRules& rules, const ScreenMetrics& screen, int slot);

} // namespace game
