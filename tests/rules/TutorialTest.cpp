// The tutorial data of both boards played through the rules: each guided placement lands on its
// targets and clears what the guide promises.
#include "rules/TutorialData.h"

#include "rules/BoardRules.h"
#include "rules/GameRecord.h"
#include "rules/LineClear.h"
#include "rules/Placement.h"

#include "tests/rules/RulesTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Cells = std::vector<hexPosition>;

// Builds a fresh board from the tutorial's record, so each test can change its own copy.
game::Board boardFromRecord(const game::BoardRules& rules) {
    game::Board board(*rules.geometry);
    for (const game::BoardRecordCell& c :
         game::decodeBoardRecord(rules.tutorial->boardRecord, *rules.geometry)) {
        // The check has to come before place, while the cell still shows whether an earlier entry
        // filled it. EXPECT is used because ASSERT cannot return from a function that yields a
        // value.
        EXPECT_FALSE(board.isOccupied(c.row, c.col)) << "listed twice";
        board.place(c.row, c.col, c.colorType);
    }
    return board;
}

struct StepResult {
    int lines;
    int points;
};

// Drops the step's tray piece with its anchor on the centre of the first target whose offset
// matches the anchor, runs the clear and removes the cleared cells.
StepResult playStep(game::Board& board, const game::BoardRules& rules, int step) {
    // Valid for steps 0 and 1. Step 2 has tray slot -1, which must not be used as an index.
    const game::GuideStep& guide = rules.tutorial->steps[step];
    const game::TutorialPiece& piece = rules.tutorial->tray[guide.traySlot];
    EXPECT_EQ(piece.slot, guide.traySlot);
    const game::ShapeCells shape = rules.catalogue->getCells(piece.shapeType);
    // Declared outside the loop because the accepted placement, or the last refused one, is needed
    // after it.
    game::Placement placement;
    for (const hexPosition& target : guide.targets) {
        const game::BoardPoint centre = rules.geometry->getCellCentre(target.row, target.col);
        // Each target in turn serves as the drop point for the anchor. Passing the guide's targets
        // as well restricts what is accepted, so a wrong guess is refused and the next target is
        // tried.
        placement = game::findPlacement(board, rules, shape, centre, guide.targets);
        if (placement.isAccepted) {
            break;
        }
    }
    EXPECT_TRUE(placement.isAccepted) << "step " << step;
    // The piece must be on the board before the clear is planned, since its cells are what
    // complete the lines.
    for (const hexPosition& c : placement.cells) {
        board.place(c.row, c.col, piece.colorType);
    }
    const game::ClearPlan plan = game::planClear(board, placement.cells);
    const game::ClearTimeline timeline = game::scheduleClear(plan, rules);
    // Removal comes after planning and scheduling. The caller's board is changed, so the next step
    // starts from what this clear leaves.
    for (const game::ClearingCell& c : plan.cells) {
        board.remove(c.cell.row, c.cell.col);
    }
    return {plan.getLineCount(), timeline.totalPoints};
}

TEST(Tutorial, SquareBoardAsDescribed) {
    const game::Board board = boardFromRecord(game::getSquareRules());
    // Row 2 has 9 cells, row 4 has 7 and column 9 has 8; (2, 9) is counted twice, so 9 + 7 + 8 - 1
    // = 23. The total therefore also rules out stray cells elsewhere.
    EXPECT_EQ(board.getOccupiedCount(), 23);
    for (int col = 0; col < 10; ++col) {
        EXPECT_EQ(board.isOccupied(2, col), col != 8) << col;
        EXPECT_EQ(board.isOccupied(4, col), col <= 6) << col;
    }
    for (int row = 0; row < 10; ++row) {
        EXPECT_EQ(board.isOccupied(row, 9), row != 3 && row != 4) << row;
    }
}

TEST(Tutorial, SquareStepsScore200Then760) {
    const game::BoardRules& rules = game::getSquareRules();
    // Both steps share this board, and their order matters: clearing row 2 also takes (2, 9) out
    // of column 9, which the second piece has to fill again.
    game::Board board = boardFromRecord(rules);
    const StepResult first = playStep(board, rules, 0);
    EXPECT_EQ(first.lines, 1);
    // Ten cells at 20 points each.
    EXPECT_EQ(first.points, 200);
    const StepResult second = playStep(board, rules, 1);
    EXPECT_EQ(second.lines, 2);
    // Row 4 and column 9 cross at (4, 9), so the two lines have 19 cells, and 19 x 40 = 760. A
    // cell is worth twice as much as in the single-line clear.
    EXPECT_EQ(second.points, 760);
}

TEST(Tutorial, HexStepsClearOneLineThenThree) {
    const game::BoardRules& rules = game::getHexRules();
    game::Board board = boardFromRecord(rules);
    EXPECT_EQ(board.getOccupiedCount(), 16);
    const StepResult first = playStep(board, rules, 0);
    EXPECT_EQ(first.lines, 1);
    // Six cells at 60 each. The rate is still 60 when three lines go at once below, unlike on the
    // square board.
    EXPECT_EQ(first.points, 6 * 60);
    const StepResult second = playStep(board, rules, 1);
    EXPECT_EQ(second.lines, 3);
    // 16 cells on three lines, three of them placed crush starts; (4, 12) is placed but on no
    // completed line and stays.
    EXPECT_EQ(second.points, 14 * 60);
    EXPECT_TRUE(board.isOccupied(4, 12));
}

TEST(Tutorial, StepTables) {
    for (const game::Tutorial* t : {&game::getTutorial1010(), &game::getTutorialHex()}) {
        EXPECT_EQ(t->steps[0].traySlot, 0);
        EXPECT_EQ(t->steps[1].traySlot, 1);
        // The last step has no piece to place: slot -1 goes with an empty target list.
        EXPECT_EQ(t->steps[2].traySlot, -1);
        EXPECT_TRUE(t->steps[2].targets.empty());
        EXPECT_EQ(t->steps[0].panelYAboveBoard, 200.0f);
        EXPECT_EQ(t->steps[1].panelYAboveBoard, 300.0f);
        EXPECT_EQ(t->steps[2].panelYAboveBoard, 100.0f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(t->steps[i].step, i);
        }
    }
    EXPECT_EQ(game::getTutorial1010().steps[0].handCell, (hexPosition{2, 8}));
    EXPECT_EQ(game::getTutorial1010().steps[1].handCell, (hexPosition{4, 9}));
    EXPECT_EQ(game::getTutorialHex().steps[0].handCell, (hexPosition{2, 4}));
    EXPECT_EQ(game::getTutorialHex().steps[1].handCell, (hexPosition{4, 16}));
    // Shape numbers index the board's own catalogue, so the same number can mean different shapes
    // on the two boards.
    EXPECT_EQ(game::getTutorial1010().tray[0].shapeType, 4);
    EXPECT_EQ(game::getTutorial1010().tray[1].shapeType, 16);
    EXPECT_EQ(game::getTutorialHex().tray[0].shapeType, 1);
    EXPECT_EQ(game::getTutorialHex().tray[1].shapeType, 15);
}

TEST(Tutorial, DropOffTheTargetsIsRefused) {
    const game::BoardRules& rules = game::getSquareRules();
    const game::Board board = boardFromRecord(rules);
    const game::GuideStep& step = rules.tutorial->steps[0];
    // Shape 4 is the piece of step 0, and the board and targets are also those of that step. The
    // drop point alone differs from the accepted move, so the refusal comes from where the piece
    // is dropped.
    const game::Placement oneLeft =
        game::findPlacement(board, rules, rules.catalogue->getCells(4),
                            game::getSprite1010Position(5, 7), step.targets);
    EXPECT_FALSE(oneLeft.isAccepted);
}

} // namespace
