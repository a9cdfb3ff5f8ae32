// Finding a dropped piece's landing cells on either board.
#include "rules/Placement.h"

#include <algorithm>

namespace game {
namespace {

// Stops at the first cell that cannot land and returns what it has, so a list shorter than the
// piece means failure. The caller must pass a piece with at least one cell and an anchor cell it
// has already found empty, since the anchor is not tested here.
std::vector<hexPosition> landFrom(const Board& board, ShapeCells pieceCells,
                                  hexPosition anchorCell) {
    const hexPosition anchor = pieceCells.front();
    std::vector<hexPosition> cells{anchorCell};
    for (std::size_t i = 1; i < pieceCells.size(); ++i) {
        const hexPosition target{anchorCell.row + pieceCells[i].row - anchor.row,
                                 anchorCell.col + pieceCells[i].col - anchor.col};
        if (!board.isEmpty(target.row, target.col)) {
            break;
        }
        cells.push_back(target);
    }
    return cells;
}

// Sorts a list of tags rather than the cells, so the caller's order, anchor first, is left alone.
// Cell (2,5) becomes 205.
std::vector<int> sortedTags(std::span<const hexPosition> cells) {
    std::vector<int> tags;
    tags.reserve(cells.size());
    for (const hexPosition& cell : cells) {
        tags.push_back(getTagFor(cell));
    }
    std::sort(tags.begin(), tags.end());
    return tags;
}

} // namespace

Placement findPlacement(const Board& board, const BoardRules& rules, ShapeCells pieceCells,
                        BoardPoint anchorCentre,
                        std::optional<std::span<const hexPosition>> guideTargets) {
    Placement placement;
    if (pieceCells.empty()) {
        return placement;
    }
    const BoardGeometry& geometry = board.getGeometry();
    for (const hexPosition& cell : geometry.cells) {
        const BoardPoint centre = geometry.getCellCentre(cell.row, cell.col);
        // An occupied cell within reach does not end the walk: on a border the next cell may be
        // free and take the anchor instead.
        if (!rules.isWithinDropTolerance(anchorCentre.x - centre.x, anchorCentre.y - centre.y) ||
            !board.isEmpty(cell.row, cell.col)) {
            continue;
        }
        std::vector<hexPosition> cells = landFrom(board, pieceCells, cell);
        if (cells.size() == pieceCells.size()) {
            // Compared before the move on the next line, which would leave nothing to compare.
            // Without guide targets any whole landing is accepted; with an empty target list none
            // is.
            placement.isAccepted = !guideTargets || isSameCellList(cells, *guideTargets);
            placement.cells = std::move(cells);
        }
        // Reached whether or not the piece landed whole: the first free cell in reach settles the
        // result, and a failed landing leaves the placement empty.
        break;
    }
    return placement;
}

bool isSameCellList(std::span<const hexPosition> a, std::span<const hexPosition> b) {
    // Order is ignored but repeats count: lists holding a, a, b and a, b, b have equal lengths yet
    // differ once sorted.
    return a.size() == b.size() && sortedTags(a) == sortedTags(b);
}

} // namespace game
