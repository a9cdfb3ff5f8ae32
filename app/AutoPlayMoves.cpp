// Moves from the pure rules: the fit test picks the place, the clear plan tells the points.
#include "app/AutoPlayMoves.h"

#include "rules/Fit.h"
#include "rules/LineClear.h"
#include "rules/Placement.h"

namespace autoplay {
namespace {

// Shifts the whole shape so that its first cell lands on anchorCell. With a first offset of (0,
// 1), an offset of (1, 2) and anchorCell (4, 4), the second cell becomes (5, 5). The result keeps
// the catalogue's order. The shape must not be empty, because front() is read at once.
std::vector<hexPosition> coverFrom(game::ShapeCells shape, hexPosition anchorCell) {
    std::vector<hexPosition> cells;
    const hexPosition anchor = shape.front();
    for (const hexPosition& offset : shape) {
        cells.push_back(
            {anchorCell.row + offset.row - anchor.row, anchorCell.col + offset.col - anchor.col});
    }
    return cells;
}

} // namespace

std::optional<PlannedMove> chooseMove(const game::Board& board, const game::Tray& tray,
                                      const game::ShapeCatalogue& catalogue) {
    for (int slot = 0; slot < game::kTraySlots; ++slot) {
        if (!tray[slot]) {
            continue;
        }
        const game::ShapeCells shape = catalogue.getCells(tray[slot]->shapeType);
        if (const std::optional<hexPosition> anchor = game::findFitAnchor(board, shape)) {
            return PlannedMove{slot, *tray[slot], *anchor, coverFrom(shape, *anchor)};
        }
    }
    return std::nullopt;
}

std::optional<PlannedMove> chooseGuideMove(const game::Board& board, const game::Tray& tray,
                                           const game::ShapeCatalogue& catalogue,
                                           const game::GuideStep& step) {
    // The slot's range is tested before the tray is indexed, so a step with a negative slot ends
    // here.
    if (step.traySlot < 0 || step.traySlot >= game::kTraySlots || !tray[step.traySlot]) {
        return std::nullopt;
    }
    const game::ShapeCells shape = catalogue.getCells(tray[step.traySlot]->shapeType);
    if (shape.empty()) {
        return std::nullopt;
    }
    // The anchor lands on one of the targets; the right one is where the rest covers the others.
    for (const hexPosition& target : step.targets) {
        // For targets (2, 3) and (2, 4) and a piece with offsets (0, 0) and (0, 1), target (2, 3)
        // gives exactly those cells, while (2, 4) would cover (2, 5) and is passed over.
        std::vector<hexPosition> cells = coverFrom(shape, target);
        bool free = true;
        for (const hexPosition& cell : cells) {
            free = free && board.isEmpty(cell.row, cell.col);
        }
        if (free && game::isSameCellList(cells, step.targets)) {
            return PlannedMove{step.traySlot, *tray[step.traySlot], target, std::move(cells)};
        }
    }
    return std::nullopt;
}

ClearForecast forecastClear(const game::Board& board, const game::BoardRules& rules,
                            const PlannedMove& move) {
    // The drop is played on a copy, as the caller's board must stay as it was. The whole piece is
    // placed before planClear runs, since a line may be full only once its last cell is down.
    game::Board after = board;
    for (const hexPosition& cell : move.cells) {
        after.place(cell.row, cell.col, move.piece.colorType);
    }
    const game::ClearTimeline timeline =
        game::scheduleClear(game::planClear(after, move.cells), rules);
    return {timeline.totalPoints, timeline.lineCount};
}

} // namespace autoplay
