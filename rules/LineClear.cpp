// Collecting completed lines and ordering their cells outwards from the placed piece.
#include "rules/LineClear.h"

#include "rules/RandomRange.h"

#include <algorithm>
#include <array>

namespace game {
namespace {

// Keeps the list ascending and free of repeats: adding 2 to {1,4} gives {1,2,4}, and adding 4
// again changes nothing. scheduleClear relies on the order when it takes the last entry as the
// largest.
void addDistance(std::vector<int>& distances, int distance) {
    const auto at = std::lower_bound(distances.begin(), distances.end(), distance);
    if (at == distances.end() || *at != distance) {
        distances.insert(at, distance);
    }
}

// The nearest crush-start cell along the line, looking before the cell, then after it, at each
// step.
int findDistance(const BoardLine& line, int position, const std::array<bool, kTagLimit>& isStart) {
    const std::vector<hexPosition>& cells = line.getCells();
    const int length = line.getLength();
    // Distance counts steps along the line's cell list, not columns, so neighbours in a hex row
    // are 1 apart although their columns differ by 2. With starts at positions 2 and 7, position 4
    // finds nothing at k = 1 and returns 2. When one side runs out, its bounds test fails and the
    // other side goes on alone.
    for (int k = 1; k < length; ++k) {
        if (position - k >= 0 && isStart[getTagFor(cells[position - k])]) {
            return k;
        }
        if (position + k < length && isStart[getTagFor(cells[position + k])]) {
            return k;
        }
    }
    return 0; // unreachable: every listed line holds a crush-start cell
}

} // namespace

bool isLineFilled(const Board& board, const BoardLine& line) {
    // An empty line (built through a cell off the board) is not a completed line: counting it
    // would add a line without cells to the move's line count.
    if (line.getCells().empty()) {
        return false;
    }
    return std::all_of(line.getCells().begin(), line.getCells().end(),
                       [&](const hexPosition& c) { return board.isOccupied(c.row, c.col); });
}

// The pointer leads into this plan's own cells, so it is valid only while the plan lives and its
// cells are not changed.
const std::vector<int>* ClearPlan::findDistances(hexPosition cell) const {
    for (const ClearingCell& c : cells) {
        if (c.cell == cell) {
            return &c.distances;
        }
    }
    return nullptr;
}

// Works in two passes: all completed lines and crush starts are collected first, and only then are
// distances measured. A distance taken during the first pass could miss a nearer start found
// through a later placed cell.
ClearPlan planClear(const Board& board, std::span<const hexPosition> placed) {
    ClearPlan plan;
    const BoardGeometry& geometry = board.getGeometry();
    std::array<bool, kTagLimit> isStart{};
    for (const hexPosition& p : placed) {
        // Cells off the board are dropped before their tag is used as an index into isStart.
        if (!board.isOnBoard(p.row, p.col)) {
            continue;
        }
        for (const int direction : geometry.clearDirections) {
            BoardLine line(geometry, p, direction);
            if (!isLineFilled(board, line)) {
                continue;
            }
            // A duplicate line still marks this cell: two placed cells on one row both start it.
            if (!isStart[getTagFor(p)]) {
                isStart[getTagFor(p)] = true;
                plan.crushStarts.push_back(p);
            }
            // A piece lying along a row finds that row once per cell it has there. Listing it
            // again would raise the line count, which feeds the points per burst and the praise.
            const bool known = std::any_of(plan.lines.begin(), plan.lines.end(),
                                           [&](const BoardLine& l) { return l.isSameAs(line); });
            if (!known) {
                plan.lines.push_back(std::move(line));
            }
        }
    }
    if (plan.lines.empty()) {
        return plan;
    }

    std::array<int, kTagLimit> indexByTag;
    // Index 0 is a real entry, so "not listed yet" needs a negative value; the array has no
    // initial values before this fill.
    indexByTag.fill(-1);
    // Returns the cell's distance list, creating the entry on first use. The reference points into
    // plan.cells, which may reallocate when another cell is added, so it must not be kept across a
    // further call.
    auto cellEntry = [&](hexPosition cell) -> std::vector<int>& {
        int& index = indexByTag[getTagFor(cell)];
        if (index < 0) {
            index = static_cast<int>(plan.cells.size());
            plan.cells.push_back({cell, {}});
        }
        return plan.cells[index].distances;
    };
    // Entering the starts before any line is walked puts them at the front of plan.cells.
    for (const hexPosition& start : plan.crushStarts) {
        addDistance(cellEntry(start), 0);
    }
    for (const BoardLine& line : plan.lines) {
        for (int i = 0; i < line.getLength(); ++i) {
            const hexPosition cell = line.getCells()[i];
            // Starts already have their 0 and must get nothing else, even when another start lies
            // on the same line. Other cells get one entry per line through them: 2 along a row and
            // 5 along a column give {2,5}, while 3 and 3 merge into {3}.
            if (!isStart[getTagFor(cell)]) {
                addDistance(cellEntry(cell), findDistance(line, i, isStart));
            }
        }
    }
    return plan;
}

std::vector<hexPosition> findCellsClearedByDrop(const Board& board,
                                                std::span<const hexPosition> covered) {
    Board dropped = board;
    // planClear expects the piece to be on the board already, so the copy is filled before the
    // call.
    for (const hexPosition& cell : covered) {
        // The colour plays no part in a line test.
        dropped.place(cell.row, cell.col, 1);
    }
    const ClearPlan plan = planClear(dropped, covered);
    std::vector<hexPosition> cells;
    cells.reserve(plan.cells.size());
    for (const ClearingCell& clearing : plan.cells) {
        cells.push_back(clearing.cell);
    }
    return cells;
}

ClearTimeline scheduleClear(const ClearPlan& plan, const BoardRules& rules,
                            std::span<const hexPosition> childOrder, double flashSeconds) {
    ClearTimeline timeline;
    timeline.lineCount = plan.getLineCount();
    // The rate depends on the whole move's line count, so it is fixed before any burst is made. On
    // the square board two lines give 40 per burst, and a cell with two distances then scores 80.
    const int points = getPointsPerBurst(rules, timeline.lineCount);
    for (const hexPosition& cell : childOrder) {
        const std::vector<int>* distances = plan.findDistances(cell);
        if (distances == nullptr || distances->empty()) {
            continue;
        }
        // Each distance makes its own burst, but the cell is removed once. With a flash of 0.2 s
        // and a step of 0.1 s, distances {2,5} burst at 0.4 s and 0.7 s, and the removal is at 0.7
        // s.
        for (const int d : *distances) {
            timeline.bursts.push_back(
                {cell, d, d * rules.secondsPerDistance + flashSeconds, points});
            timeline.totalPoints += points;
        }
        const double removal = flashSeconds + distances->back() * rules.secondsPerDistance;
        timeline.removals.push_back({cell, removal});
        timeline.maxDelay = std::max(timeline.maxDelay, removal);
    }
    // Without a clear the game-over check runs at once.
    timeline.followUpDelay =
        timeline.removals.empty() ? 0.0 : timeline.maxDelay + rules.gameOverCheckDelay;
    return timeline;
}

ClearTimeline scheduleClear(const ClearPlan& plan, const BoardRules& rules, double flashSeconds) {
    std::vector<hexPosition> order;
    order.reserve(plan.cells.size());
    for (const ClearingCell& c : plan.cells) {
        order.push_back(c.cell);
    }
    return scheduleClear(plan, rules, order, flashSeconds);
}

int getPointsPerBurst(const BoardRules& rules, int lineCount) {
    return rules.pointsPerBurstFixed + rules.pointsPerBurstPerLine * lineCount;
}

std::optional<Praise> getPraise(int lineCount) {
    if (lineCount < 2) {
        return std::nullopt;
    }
    if (lineCount == 2) {
        return Praise{"Good!", 80, 1};
    }
    if (lineCount == 3) {
        return Praise{"Excellent!", 70, 2};
    }
    // Every count from four up shares this entry.
    return Praise{"Fantastic!", 70, 3};
}

int drawPopVariant() {
    // This draws from the same stream as the game's other random choices, so adding, dropping or
    // moving a call changes the later draws for a given seed.
    return randomInRange(1, 4);
}

} // namespace game
