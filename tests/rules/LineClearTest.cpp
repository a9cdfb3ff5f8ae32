// The clear of one move: completed lines, distances from the placed piece, the timeline of
// bursts and removals, and the scores both boards give.
#include "rules/LineClear.h"

#include "rules/BoardRules.h"
#include "rules/LineOfBoardHex.h"

#include "tests/rules/RulesTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Cells = std::vector<hexPosition>;

// A board holding `before`, then the piece's cells: what the board piece layer holds when the
// clear step runs.
struct Move {
    game::Board board;
    // Kept apart from the board because planClear needs to know which of the occupied cells start
    // the wave.
    Cells placed;
};

// Callers leave the piece's cells out of `before`, so the lines become full only through the
// placing step. The full lines are still standing on the returned board, which is the state
// planClear examines.
Move makeMove(const game::BoardGeometry& geometry, const Cells& before, const Cells& placed) {
    Move move{rules_test::makeBoard(geometry, before), placed};
    rules_test::placeAll(move.board, placed, 2);
    return move;
}

// Keeps duplicates: when a full row and column cross outside the piece, their shared cell appears
// twice in the result. Expected lists that are compared by size must therefore drop the crossing
// from one of the parts.
Cells concat(std::vector<Cells> parts) {
    Cells all;
    for (const Cells& p : parts) {
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}

// Cells of a hex line, optionally leaving some out.
Cells hexLine(hexPosition through, LineDirectionHex dir, const Cells& except = {}) {
    Cells cells;
    // The line runs from its own first cell whatever cell it is built through, so the result is in
    // line order and `through` only selects which line is meant.
    const game::BoardLine line(game::getHexGeometry(), through, dir);
    for (const hexPosition& c : line.getCells()) {
        if (std::find(except.begin(), except.end(), c) == except.end()) {
            cells.push_back(c);
        }
    }
    return cells;
}

// The exceptions are row numbers within this column, usually the rows that the piece is about to
// fill.
Cells squareCol(int col, std::initializer_list<int> exceptRows = {}) {
    Cells cells;
    for (int row = 0; row < 10; ++row) {
        if (std::find(exceptRows.begin(), exceptRows.end(), row) == exceptRows.end()) {
            cells.push_back({row, col});
        }
    }
    return cells;
}

struct ScoreCase {
    const char* what;
    const game::BoardRules* rules;
    Move move;
    int lines;
    // Number of bursts, which is not always the number of cells: a cell reached at two different
    // distances along two lines bursts twice.
    std::size_t entries;
    int points;
    // Written as the flash time plus the largest distance times the step per cell, 0.06 on the
    // square board and 0.11 on the hex board, so each case shows which distance it expects to be
    // last.
    double maxDelay;
};

TEST(LineClear, WorkedScores) {
    const game::BoardRules* square = &game::getSquareRules();
    const game::BoardRules* hex = &game::getHexRules();
    const auto& sq = game::getSquareGeometry();
    const auto& hx = game::getHexGeometry();
    // Points are bursts times points per burst. The square board pays 20 per completed line for
    // each burst, so a row and a column give 19 * 40 = 760. The crossing (4, 9) is a piece cell at
    // distance 0 on both lines and counts once. The last cell to go is (4, 0), 7 steps from (4,
    // 7). The hex board pays a flat 60, so three lines through the centre give 25 * 60 = 1500.
    const ScoreCase cases[] = {
        {"square: one row from a horizontal 5", square,
         makeMove(sq, rules_test::squareRow(4, {0, 1, 2, 3, 4}),
                  {{4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}}),
         1, 10, 200, 0.3 + 5 * 0.06},
        {"square: row and column crossing in a piece cell", square,
         makeMove(sq, concat({squareCol(9, {2, 3, 4}), rules_test::squareRow(4, {7, 8, 9})}),
                  {{2, 9}, {3, 9}, {4, 7}, {4, 8}, {4, 9}}),
         2, 19, 760, 0.3 + 7 * 0.06},
        {"square: two rows from a vertical domino", square,
         makeMove(sq, concat({rules_test::squareRow(4, {0}), rules_test::squareRow(5, {0})}),
                  {{4, 0}, {5, 0}}),
         2, 20, 800, 0.3 + 9 * 0.06},
        {"square: three rows from a 3 x 3 square", square,
         makeMove(sq,
                  concat({rules_test::squareRow(0, {0, 1, 2}), rules_test::squareRow(1, {0, 1, 2}),
                          rules_test::squareRow(2, {0, 1, 2})}),
                  {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}),
         3, 30, 1800, 0.3 + 7 * 0.06},
        {"hex: a 5-cell row", hex, makeMove(hx, hexLine({0, 4}, HEX_LINE_ROW, {{0, 4}}), {{0, 4}}),
         1, 5, 300, 0.3 + 4 * 0.11},
        {"hex: a 9-cell row", hex, makeMove(hx, hexLine({4, 0}, HEX_LINE_ROW, {{4, 8}}), {{4, 8}}),
         1, 9, 540, 0.3 + 4 * 0.11},
        {"hex: two 9-cell lines crossing in the placed cell", hex,
         makeMove(hx,
                  concat({hexLine({4, 8}, HEX_LINE_ROW, {{4, 8}}),
                          hexLine({4, 8}, HEX_LINE_RISING, {{4, 8}})}),
                  {{4, 8}}),
         2, 17, 1020, 0.3 + 4 * 0.11},
        {"hex: the centre cell completing all three lines, 60 per burst still", hex,
         makeMove(hx,
                  concat({hexLine({4, 8}, HEX_LINE_ROW, {{4, 8}}),
                          hexLine({4, 8}, HEX_LINE_RISING, {{4, 8}}),
                          hexLine({4, 8}, HEX_LINE_FALLING, {{4, 8}})}),
                  {{4, 8}}),
         3, 25, 1500, 0.3 + 4 * 0.11},
    };
    for (const ScoreCase& c : cases) {
        // The plan depends on the board and the placed cells alone; the rules of score and timing
        // enter only with scheduleClear. The same plan could thus be scheduled under either set of
        // rules.
        const game::ClearPlan plan = game::planClear(c.move.board, c.move.placed);
        const game::ClearTimeline timeline = game::scheduleClear(plan, *c.rules);
        EXPECT_EQ(plan.getLineCount(), c.lines) << c.what;
        EXPECT_EQ(timeline.bursts.size(), c.entries) << c.what;
        EXPECT_EQ(timeline.totalPoints, c.points) << c.what;
        EXPECT_DOUBLE_EQ(timeline.maxDelay, c.maxDelay) << c.what;
        // The follow-up waits one second after the last burst, not after the start of the clear.
        EXPECT_DOUBLE_EQ(timeline.followUpDelay, c.maxDelay + 1.0) << c.what;
        EXPECT_EQ(timeline.hasBonus(), c.lines >= 2) << c.what;
    }
}

TEST(LineClear, HorizontalFiveDistancesOutwards) {
    const Move move = makeMove(game::getSquareGeometry(), rules_test::squareRow(4, {0, 1, 2, 3, 4}),
                               {{4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}});
    const game::ClearPlan plan = game::planClear(move.board, move.placed);
    EXPECT_EQ(plan.crushStarts, move.placed);
    for (int col = 0; col < 10; ++col) {
        const std::vector<int>* d = plan.findDistances({4, col});
        // findDistances returns null for a cell on no completed line, as (5, 0) shows below, so
        // the pointer must be checked before it is read.
        ASSERT_NE(d, nullptr) << col;
        // Columns 0 to 4 are piece cells and start at 0; beyond them the nearest start is column
        // 4, so column 9 is 5 steps away.
        EXPECT_EQ(*d, std::vector<int>{col < 5 ? 0 : col - 4}) << col;
    }
    EXPECT_EQ(plan.findDistances({5, 0}), nullptr);
}

// A row cleared from one end: the wave takes 0.06 s a cell after the 0.3 s flash, the last cell
// goes at 0.84 s and the game-over check comes a second later.
TEST(LineClear, SquareRowFromOneEndTimeline) {
    const Move move = makeMove(game::getSquareGeometry(), rules_test::squareRow(4, {0}), {{4, 0}});
    const game::ClearPlan plan = game::planClear(move.board, move.placed);
    const game::ClearTimeline t = game::scheduleClear(plan, game::getSquareRules());
    ASSERT_EQ(t.bursts.size(), 10u);
    for (const game::Burst& b : t.bursts) {
        // The only start is column 0, so column number and distance coincide.
        EXPECT_EQ(b.distance, b.cell.col);
        // The sums are not exact in binary floating point, so delays are compared with a tolerance
        // of a few units in the last place.
        EXPECT_DOUBLE_EQ(b.delay, 0.3 + 0.06 * b.distance);
        EXPECT_EQ(b.points, 20);
    }
    EXPECT_DOUBLE_EQ(t.maxDelay, 0.84);
    EXPECT_DOUBLE_EQ(t.followUpDelay, 1.84);
    EXPECT_FALSE(t.hasBonus());
}

TEST(LineClear, HexLongestDiagonalFromOneEndTimeline) {
    const Move move =
        makeMove(game::getHexGeometry(), hexLine({0, 4}, HEX_LINE_RISING, {{0, 4}}), {{0, 4}});
    const game::ClearTimeline t =
        game::scheduleClear(game::planClear(move.board, move.placed), game::getHexRules());
    ASSERT_EQ(t.removals.size(), 9u);
    for (const game::Removal& r : t.removals) {
        // The rising diagonal runs from (0, 4) to (8, 12) and gains one row per step, so the row
        // number is the distance from the placed end. The last cell goes at 0.3 + 8 * 0.11 = 1.18.
        EXPECT_DOUBLE_EQ(r.delay, 0.3 + 0.11 * r.cell.row);
    }
    EXPECT_DOUBLE_EQ(t.maxDelay, 1.18);
    EXPECT_DOUBLE_EQ(t.followUpDelay, 2.18);
    EXPECT_EQ(t.totalPoints, 9 * 60);
}

// Two completed lines crossing in a cell that is not part of the piece: one distance per line.
TEST(LineClear, CrossingOutsideThePieceGetsOneDistancePerLine) {
    // The two placed cells do not touch, which no check in the plan minds: each one simply starts
    // the wave on the line it completes.
    const Move move =
        makeMove(game::getSquareGeometry(),
                 concat({rules_test::squareRow(2, {5}), squareCol(3, {6})}), {{2, 5}, {6, 3}});
    const game::ClearPlan plan = game::planClear(move.board, move.placed);
    ASSERT_EQ(plan.getLineCount(), 2);
    ASSERT_NE(plan.findDistances({2, 3}), nullptr);
    // From (2, 5) along the row it is 2 steps to the crossing, from (6, 3) along the column it is
    // 4. The distances come in ascending order.
    EXPECT_EQ(*plan.findDistances({2, 3}), (std::vector<int>{2, 4}));
    const game::ClearTimeline t = game::scheduleClear(plan, game::getSquareRules());
    EXPECT_EQ(t.bursts.size(), 20u); // 19 cells, the crossing twice
    EXPECT_EQ(t.totalPoints, 20 * 40);
    // The longest way is along the column, from row 6 up to row 0.
    EXPECT_DOUBLE_EQ(t.maxDelay, 0.3 + 6 * 0.06);
}

// Equal distances along two lines merge: the crossing of a row and column each started one
// step away bursts once.
TEST(LineClear, EqualDistancesMerge) {
    const Move move =
        makeMove(game::getSquareGeometry(),
                 concat({rules_test::squareRow(2, {4}), squareCol(3, {3})}), {{2, 4}, {3, 3}});
    const game::ClearPlan plan = game::planClear(move.board, move.placed);
    EXPECT_EQ(*plan.findDistances({2, 3}), std::vector<int>{1});
}

// Both domino cells lie on the completed column: the column is listed once, but both cells start
// the wave, so the rest of it spreads from the nearer of the two.
TEST(LineClear, DuplicateLineListedOnceButMarksEveryPlacedCell) {
    const Move move = makeMove(game::getSquareGeometry(), squareCol(6, {4, 5}), {{4, 6}, {5, 6}});
    const game::ClearPlan plan = game::planClear(move.board, move.placed);
    EXPECT_EQ(plan.getLineCount(), 1);
    EXPECT_EQ(plan.crushStarts, (Cells{{4, 6}, {5, 6}}));
    // Row 0 is 4 steps from the placed row 4, and row 9 is 4 steps from the placed row 5. With
    // only one start, one of these two would be 5.
    EXPECT_EQ(*plan.findDistances({0, 6}), std::vector<int>{4});
    EXPECT_EQ(*plan.findDistances({9, 6}), std::vector<int>{4});
    EXPECT_EQ(*plan.findDistances({6, 6}), std::vector<int>{1});
}

TEST(LineClear, NothingCompletedMeansNoClear) {
    // Column 9 stays empty, so the row is still one cell short after the drop.
    const Move move =
        makeMove(game::getSquareGeometry(), rules_test::squareRow(4, {0, 9}), {{4, 0}});
    const game::ClearPlan plan = game::planClear(move.board, move.placed);
    EXPECT_TRUE(plan.isEmpty());
    EXPECT_TRUE(plan.cells.empty());
    const game::ClearTimeline t = game::scheduleClear(plan, game::getSquareRules());
    EXPECT_TRUE(t.bursts.empty());
    // An empty plan gives 0, not the usual extra second, so a move without a clear has nothing to
    // wait for.
    EXPECT_DOUBLE_EQ(t.followUpDelay, 0.0);

    EXPECT_TRUE(game::planClear(move.board, {}).isEmpty());
    // A placed cell off the board completes nothing, not even an empty line.
    EXPECT_TRUE(game::planClear(move.board, Cells{{12, 0}}).isEmpty());
}

// What a dragged piece previews: the cells of exactly the lines its drop would complete, the
// board left as it was. Two lines at once on each board, one, and none.
TEST(LineClear, CellsClearedByADropAreThoseOfTheLinesItWouldComplete) {
    // On the hex board this is a cell in the left half of row 4, not the middle cell (4, 8). Both
    // diagonals through it have 7 cells, so clearing them together takes 13.
    const hexPosition centre{4, 4};
    struct Case {
        const char* name;
        const game::BoardGeometry& geometry;
        Cells before;
        Cells covered;
        Cells cleared; // in any order
    };
    // The stray (9, 9) in the first case lies on neither line and must not be reported. In the
    // last case the gap at (4, 0) keeps the hex row incomplete, so even the covered cell is left
    // out of the result.
    const Case cases[] = {
        {"square row and column",
         game::getSquareGeometry(),
         concat({rules_test::squareRow(3, {4}), squareCol(4, {3}), {{9, 9}}}),
         {{3, 4}},
         concat({rules_test::squareRow(3), squareCol(4, {3})})},
        {"square domino, one row",
         game::getSquareGeometry(),
         rules_test::squareRow(0, {0, 1}),
         {{0, 0}, {0, 1}},
         rules_test::squareRow(0)},
        {"square, nothing complete",
         game::getSquareGeometry(),
         rules_test::squareRow(5, {0, 9}),
         {{5, 0}},
         {}},
        {"hex both diagonals",
         game::getHexGeometry(),
         concat({hexLine(centre, HEX_LINE_RISING, {centre}),
                 hexLine(centre, HEX_LINE_FALLING, {centre})}),
         {centre},
         concat({hexLine(centre, HEX_LINE_RISING), hexLine(centre, HEX_LINE_FALLING, {centre})})},
        {"hex row and a diagonal",
         game::getHexGeometry(),
         concat(
             {hexLine(centre, HEX_LINE_ROW, {centre}), hexLine(centre, HEX_LINE_RISING, {centre})}),
         {centre},
         concat({hexLine(centre, HEX_LINE_ROW), hexLine(centre, HEX_LINE_RISING, {centre})})},
        {"hex, nothing complete",
         game::getHexGeometry(),
         hexLine(centre, HEX_LINE_ROW, {centre, {4, 0}}),
         {centre},
         {}},
    };
    // Works on a copy and orders by tag, which differs for each cell, so two lists with the same
    // cells compare equal whatever order they were found in.
    auto sorted = [](Cells cells) {
        std::sort(cells.begin(), cells.end(), [](const hexPosition& a, const hexPosition& b) {
            return game::getTagFor(a) < game::getTagFor(b);
        });
        return cells;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const game::Board board = rules_test::makeBoard(c.geometry, c.before);
        // Unlike planClear, this takes a board on which the piece has not been placed yet and the
        // cells it would cover.
        const Cells cleared = game::findCellsClearedByDrop(board, c.covered);
        EXPECT_EQ(sorted(cleared), sorted(c.cleared));
        EXPECT_EQ(cleared.size(), c.cleared.size()) << "each cell once";
        for (const hexPosition& cell : c.covered) {
            EXPECT_FALSE(board.isOccupied(cell.row, cell.col)) << "the board itself is untouched";
        }
    }
}

// The timeline follows the board piece layer's child order, not the plan's.
TEST(LineClear, TimelineFollowsChildOrder) {
    const Move move = makeMove(game::getSquareGeometry(), rules_test::squareRow(4, {0}), {{4, 0}});
    const game::ClearPlan plan = game::planClear(move.board, move.placed);
    // (7, 7) is not in the plan and gets no removal. The row's other seven cells are missing from
    // this list, so they get none either: three removals remain, in the order given here.
    const Cells children = {{4, 9}, {7, 7}, {4, 3}, {4, 0}};
    const game::ClearTimeline t = game::scheduleClear(plan, game::getSquareRules(), children);
    ASSERT_EQ(t.removals.size(), 3u);
    EXPECT_EQ(t.removals[0].cell, (hexPosition{4, 9}));
    EXPECT_EQ(t.removals[1].cell, (hexPosition{4, 3}));
    EXPECT_EQ(t.removals[2].cell, (hexPosition{4, 0}));
    EXPECT_DOUBLE_EQ(t.maxDelay, 0.84);
}

TEST(LineClear, PraiseByLineCount) {
    // Praise starts at two lines; below that the result is empty.
    EXPECT_FALSE(game::getPraise(0));
    EXPECT_FALSE(game::getPraise(1));
    struct Case {
        int lines;
        const char* text;
        int size;
        int sound;
    };
    // Five lines repeat the values for four, so the top praise holds beyond four.
    const Case cases[] = {{2, "Good!", 80, 1},
                          {3, "Excellent!", 70, 2},
                          {4, "Fantastic!", 70, 3},
                          {5, "Fantastic!", 70, 3}};
    for (const Case& c : cases) {
        const auto praise = game::getPraise(c.lines);
        ASSERT_TRUE(praise);
        // Compares the characters; a plain equality check on two C strings would compare their
        // addresses.
        EXPECT_STREQ(praise->text, c.text);
        EXPECT_EQ(praise->fontSize, c.size);
        EXPECT_EQ(praise->bonusSound, c.sound);
    }
}

TEST(LineClear, PointsPerBurst) {
    // Since each burst is paid by line count, square totals grow with both the cells and the
    // lines: three full rows give 30 * 60 = 1800.
    EXPECT_EQ(game::getPointsPerBurst(game::getSquareRules(), 1), 20);
    EXPECT_EQ(game::getPointsPerBurst(game::getSquareRules(), 2), 40);
    EXPECT_EQ(game::getPointsPerBurst(game::getSquareRules(), 3), 60);
    EXPECT_EQ(game::getPointsPerBurst(game::getHexRules(), 1), 60);
    EXPECT_EQ(game::getPointsPerBurst(game::getHexRules(), 3), 60);
}

} // namespace
