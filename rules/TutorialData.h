// The fixed first game of each mode: its board, its two tray pieces and its three guide steps.
#pragma once

#include "rules/HexPosition.h"

#include <array>
#include <span>

namespace game {

// One step of the guide. Steps 0 and 1 each ask for one placement; step 2 is the closing message.
struct GuideStep {
    int step = 0;
    int traySlot = -1;                    // the only slot that may be picked; -1 for none
    std::span<const hexPosition> targets; // the cells the step's piece must cover exactly
    hexPosition handCell;                 // the cell the hand points to
    float panelYAboveBoard = 0.0f;        // the text panel's height above the board's centre
};

struct TutorialPiece {
    int shapeType = 0;
    int colorType = 0;
    int slot = 0;
};

struct Tutorial {
    // A board record text (triples of row, col, colour type), decoded like a saved board.
    const char* boardRecord = "";
    std::array<TutorialPiece, 2> tray;
    std::array<GuideStep, 3> steps;
};

const Tutorial& getTutorial1010();
const Tutorial& getTutorialHex();

} // namespace game
