// The fit test (does a piece fit anywhere on the board) and the game-over decision built on it.
#pragma once

#include "rules/Board.h"
#include "rules/ShapeCatalogue.h"
#include "rules/Tray.h"

#include <array>
#include <optional>

namespace game {

// The first board cell, in the board's cell order, on which the piece's anchor can stand with every
// other cell on the board and empty; none when the piece fits nowhere (or has no cells).
std::optional<hexPosition> findFitAnchor(const Board& board, ShapeCells shapeCells);
bool doesShapeFit(const Board& board, ShapeCells shapeCells);

struct TrayFit {
    // Per slot: the piece there fits somewhere. False for an empty slot. The scene passes each
    // piece's value to its setEnable, greying those that fit nowhere.
    std::array<bool, kTraySlots> enabled{};
    // Some piece fits; false for an empty tray.
    bool anyFits = false;
};

TrayFit checkTrayFits(const Board& board, const ShapeCatalogue& catalogue, const Tray& tray);

enum class GameOverDecision {
    ClearRunning, // a cell still has distances: decide later, when the clear's own check runs
    GameGoesOn,   // some tray piece fits: touches are accepted again
    GameOver,     // record the end and open the no-move dialog after the rules' delay
};

// `clearRunning`: some cell of the board piece layer has a non-empty distance list.
GameOverDecision decideGameOver(bool clearRunning, const TrayFit& fit);

} // namespace game
