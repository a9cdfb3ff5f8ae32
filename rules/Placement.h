// The placement test: which board cells a dragged piece would cover if it were dropped now.
#pragma once

#include "rules/Board.h"
#include "rules/BoardRules.h"
#include "rules/HexPosition.h"
#include "rules/ShapeCatalogue.h"

#include <optional>
#include <span>
#include <vector>

namespace game {

struct Placement {
    // The landing cell of every piece cell, in the piece's cell order (anchor first). Empty when
    // the piece does not land whole; the scene then gives every piece cell match row and match
    // column -1.
    std::vector<hexPosition> cells;
    // The drop is allowed: the piece lands whole and, while the guide runs, on exactly the
    // guide's targets. A whole landing off the targets keeps `cells` but is not accepted.
    bool isAccepted = false;

    bool isComplete() const { return !cells.empty(); }
};

// `anchorCentre` is the centre of the piece's first cell in the board cell layer's coordinates
// (the board layers are not scaled, so differences there equal differences in world space). The
// board is walked in its cell order and the first empty cell within the drop tolerance takes the
// anchor; the walk does not go on to another candidate when the rest of the piece does not fit
// there. `guideTargets` is set while the tutorial runs.
Placement findPlacement(const Board& board, const BoardRules& rules, ShapeCells pieceCells,
                        BoardPoint anchorCentre,
                        std::optional<std::span<const hexPosition>> guideTargets = std::nullopt);

// Both lists hold the same cells: same length and the same tags once sorted.
bool isSameCellList(std::span<const hexPosition> a, std::span<const hexPosition> b);

} // namespace game
