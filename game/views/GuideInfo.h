// One tutorial step as the play scene holds it while the step runs.
#pragma once

#include "engine/math/Vec2.h"

#include <vector>

// The scene copies a step of its tutorial table into one of these and adds the board's centre
// to the panel's height, so that panelY is in the scene's own space.
struct guideInfo {
    int step = 0;
    int traySlot = -1;                  // the only slot that may be picked; -1 for none
    std::vector<eng::Vec2> targetCells; // (row, col) as x and y
    float handRow = 0.0f;
    float handCol = 0.0f;
    float panelY = 0.0f;
};
