// Fit test over the board's cell order, shared by both boards.
#include "rules/Fit.h"

namespace game {

// Only offsets from the first piece cell count, so the piece's own origin does not matter: with
// anchor (0,0), a cell at (0,2) and candidate (3,4), the board is asked about (3,6).
std::optional<hexPosition> findFitAnchor(const Board& board, ShapeCells shapeCells) {
    if (shapeCells.empty()) {
        return std::nullopt;
    }
    const hexPosition anchor = shapeCells.front();
    for (const hexPosition& cell : board.getGeometry().cells) {
        if (board.isOccupied(cell.row, cell.col)) {
            continue;
        }
        bool fits = true;
        for (std::size_t i = 1; i < shapeCells.size() && fits; ++i) {
            // Candidates come from the board's own cell list, but shifted cells can land outside
            // it, so this test has to turn down off-board positions as well as occupied ones.
            fits = board.isEmpty(cell.row + shapeCells[i].row - anchor.row,
                                 cell.col + shapeCells[i].col - anchor.col);
        }
        if (fits) {
            return cell;
        }
    }
    return std::nullopt;
}

bool doesShapeFit(const Board& board, ShapeCells shapeCells) {
    return findFitAnchor(board, shapeCells).has_value();
}

TrayFit checkTrayFits(const Board& board, const ShapeCatalogue& catalogue, const Tray& tray) {
    TrayFit fit;
    for (int slot = 0; slot < kTraySlots; ++slot) {
        // An empty slot is skipped and keeps its default false, so it neither enables anything nor
        // counts towards anyFits.
        if (tray[slot]) {
            fit.enabled[slot] = doesShapeFit(board, catalogue.getCells(tray[slot]->shapeType));
            fit.anyFits = fit.anyFits || fit.enabled[slot];
        }
    }
    return fit;
}

GameOverDecision decideGameOver(bool clearRunning, const TrayFit& fit) {
    // A running clear outranks the fit result, so a tray that fits nowhere does not end the game
    // while cells are still going.
    if (clearRunning) {
        return GameOverDecision::ClearRunning;
    }
    return fit.anyFits ? GameOverDecision::GameGoesOn : GameOverDecision::GameOver;
}

} // namespace game
