// The constants that make one set of rules play as the square game or as the hex game.
#pragma once

#include "rules/BoardGeometry.h"
#include "rules/ShapeCatalogue.h"

namespace game {

struct Tutorial;

// Where the board and the tray sit on screen, in design units; the formulas live in
// BoardLayout.h.
struct TrayLayoutConstants {
    float boardHeight = 0.0f; // the board layers are 1080 wide and this high
    // The board centre's distance below the top gap: 540 square, but 465 (not 465.5) hex,
    // matching the hex cell centres that put the middle row at 465.
    float boardCentreDrop = 0.0f;
    float trayBandHeight = 0.0f;     // height of the tray band the free height is split around
    float traySlotPitch = 0.0f;      // distance between neighbouring slot centres
    float traySlotCentreLift = 0.0f; // slot centre above the bottom gap
    float traySlotHalf = 0.0f;       // a slot's touch rectangle reaches this far left and down
    float traySlotSize = 0.0f;       // and is this wide and high
};

// Everything in which the square and the hex rules differ. The rule functions take one of these
// and never ask which board they are on.
struct BoardRules {
    const char* gameName = "";
    const BoardGeometry* geometry = nullptr;
    const ShapeCatalogue* catalogue = nullptr;
    const Tutorial* tutorial = nullptr;

    // Whether an anchor that far from a free cell's centre lands on it. Square: each axis at most
    // 50, so a point on a border reaches both cells. Hex: the straight-line distance strictly
    // below 57.5, so the exact midpoint of two cells reaches neither.
    bool (*isWithinDropTolerance)(float dx, float dy) = nullptr;

    int singleShapeType = 0; // the revive piece

    // Points of one burst: fixed + perLine x number of lines the move cleared.
    int pointsPerBurstPerLine = 0;
    int pointsPerBurstFixed = 0;

    double matchLineDelay = 0.0;     // from the drop to the clear
    double secondsPerDistance = 0.0; // wave step of the clear
    double gameOverCheckDelay = 1.0; // after the last cell of a clear is gone
    double noMoveDialogDelay = 0.5;  // after the game-over decision

    // The tray is refilled once this many slots are empty (square: all three; hex: any).
    int refillWhenEmptySlots = 3;
    // Whether colours of the pieces left in the tray are avoided by the refill, so that the
    // whole tray stays distinct rather than only the pieces drawn together.
    bool refillAvoidsTrayColours = false;
    // Hex always starts with no free refresh, whatever the store holds.
    bool keepsStoredRefreshCount = true;

    TrayLayoutConstants layout;
};

const BoardRules& getSquareRules();
const BoardRules& getHexRules();

// Timings both boards share.
inline constexpr double kClearFlashSeconds = 0.3; // a clearing cell's flash, before its burst
inline constexpr double kPieceMoveSeconds = 0.15; // pick-up slide, return to slot, drop settle
inline constexpr double kRefillEntranceSeconds = 0.2;
inline constexpr float kRefillEntranceDrop = 120.0f; // a new tray piece rises from this far below

} // namespace game
