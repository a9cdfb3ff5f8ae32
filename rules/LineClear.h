// The clear of one move: which lines a drop completed, each cleared cell's distances from the
// placed piece, and when every burst and removal happens and what it scores.
#pragma once

#include "rules/Board.h"
#include "rules/BoardLine.h"
#include "rules/BoardRules.h"
#include "rules/HexPosition.h"

#include <optional>
#include <span>
#include <vector>

namespace game {

struct ClearingCell {
    hexPosition cell;
    // Distinct distances, ascending, to the nearest crush-start cell along each completed line
    // through this cell; a crush-start cell has only 0. The scene copies them into the cell view
    // (addDistanceToShape), which is what marks the cell as being cleared.
    std::vector<int> distances;
};

struct ClearPlan {
    // Completed lines, no two of them isSameAs, in the order they were found.
    std::vector<BoardLine> lines;
    // Placed cells that lie on a completed line, in placed order, each once; the scene marks
    // their views with setCrushStart.
    std::vector<hexPosition> crushStarts;
    // Every cell of the completed lines: crush starts first, then the others line by line.
    std::vector<ClearingCell> cells;

    int getLineCount() const { return static_cast<int>(lines.size()); }
    bool isEmpty() const { return lines.empty(); }
    // The distances of a cell, or none when the cell is not being cleared.
    const std::vector<int>* findDistances(hexPosition cell) const;
};

// Every cell of the line is occupied. A line without cells (built through a cell off the board)
// is not filled.
bool isLineFilled(const Board& board, const BoardLine& line);

// `placed` holds the board cells the dropped piece now covers, anchor first; the board must
// already hold them. For each placed cell the board's clear directions are tested in order.
ClearPlan planClear(const Board& board, std::span<const hexPosition> placed);

// The cells a drop on `covered` (empty board cells, anchor first) would clear: every cell of
// every line it would complete, each once, in the plan's order; none when it completes none.
// The drop is tried on a copy, so `board` is left as it is. What a dragged piece previews.
std::vector<hexPosition> findCellsClearedByDrop(const Board& board,
                                                std::span<const hexPosition> covered);

struct Burst {
    hexPosition cell;
    int distance = 0;
    double delay = 0.0; // from the start of the clear: flash + distance x step
    int points = 0;
};

struct Removal {
    hexPosition cell;
    double delay = 0.0; // flash + largest distance x step; the cell's last burst fires with it
};

struct ClearTimeline {
    int lineCount = 0;
    // One per distance entry: cells in the order given, distances ascending within a cell.
    std::vector<Burst> bursts;
    // One per cleared cell, in the same order.
    std::vector<Removal> removals;
    double maxDelay = 0.0; // when the last cell goes; the praise fires then (two lines or more)
    // maxDelay + the rules' check delay: when the game-over check (or the guide's next step) runs;
    // 0 when nothing is cleared.
    double followUpDelay = 0.0;
    int totalPoints = 0; // what the move scores once every burst has fired

    bool hasBonus() const { return lineCount >= 2; }
};

// Schedules the plan's cells in `childOrder`, the order of the board piece layer's children,
// which is the order the scene starts their flashes in. Cells of `childOrder` that are not being
// cleared are skipped. All delays are in double precision; the engine takes them as float
// seconds.
ClearTimeline scheduleClear(const ClearPlan& plan, const BoardRules& rules,
                            std::span<const hexPosition> childOrder,
                            double flashSeconds = kClearFlashSeconds);
// The same in the plan's own cell order, for callers without a scene.
ClearTimeline scheduleClear(const ClearPlan& plan, const BoardRules& rules,
                            double flashSeconds = kClearFlashSeconds);

// Square: 20 per cleared line; hex: 60 whatever the number of lines.
int getPointsPerBurst(const BoardRules& rules, int lineCount);

struct Praise {
    const char* text = "";
    int fontSize = 0;   // bitmap-font size of the praise word
    int bonusSound = 0; // argument of SoundUtils::playBonus
};

// The praise of a clear of `lineCount` lines; none below two.
std::optional<Praise> getPraise(int lineCount);

// The pop sound variant (1-4) a clear plays; one random draw, taken after the clear is scheduled.
int drawPopVariant();

} // namespace game
