// The automatic player's choice of move, worked out from the rules alone: which tray piece goes
// where, and what the drop will score.
#pragma once

#include "rules/Board.h"
#include "rules/BoardRules.h"
#include "rules/HexPosition.h"
#include "rules/ShapeCatalogue.h"
#include "rules/Tray.h"
#include "rules/TutorialData.h"

#include <optional>
#include <vector>

namespace autoplay {

// A move the player means to make.
struct PlannedMove {
    int slot = -1;
    game::TrayPiece piece;
    hexPosition anchorCell;         // where the piece's anchor (first catalogue) cell lands
    std::vector<hexPosition> cells; // every cell the piece covers there, anchor first
};

// The first slot, in slot order, whose piece fits somewhere, anchored on the first cell where it
// fits (the fit test's own answer); none when no piece fits.
std::optional<PlannedMove> chooseMove(const game::Board& board, const game::Tray& tray,
                                      const game::ShapeCatalogue& catalogue);
// A tutorial step's move: its slot, anchored so that the piece covers exactly the step's
// targets; none for a step without a piece or targets that the piece cannot cover.
std::optional<PlannedMove> chooseGuideMove(const game::Board& board, const game::Tray& tray,
                                           const game::ShapeCatalogue& catalogue,
                                           const game::GuideStep& step);

// What a move will score and clear once it lands, from the board as it is before the drop.
struct ClearForecast {
    int points = 0;
    int lines = 0;
};
ClearForecast forecastClear(const game::Board& board, const game::BoardRules& rules,
                            const PlannedMove& move);

} // namespace autoplay
