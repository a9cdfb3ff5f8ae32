// Square moves through the real touch path: the timeline of a clear, the worked scores, the drop
// tolerance on a cell border, the refill, the fit test's grey look and the end of a game.
#include "tests/support/GameJourney.h"

#include "dialogs/WatchVideoDialog.h"
#include "engine/label/Label.h"
#include "engine/label/LabelBMFont.h"
#include "rules/Fit.h"
#include "rules/ShapeCatalogue.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>
#include <set>

namespace gametest {
namespace {

constexpr double kFrame = 1.0 / 60;

// Frames from an action's start until a delay of `seconds` fires, as the engine counts them.
int framesFor(double seconds) {
    return static_cast<int>(std::ceil(seconds * 60 - 1e-6));
}

bool anyCellCrushing(Journey& j) {
    for (const auto& child : j.boardPieceLayer()->getChildren()) {
        auto* cell = dynamic_cast<BoardCellView*>(child.get());
        if (cell && cell->shouldCrush()) {
            return true;
        }
    }
    return false;
}

int countPlayed(Journey& j, const std::string& name) {
    const std::vector<std::string> played = j.audio().getPlayedNames();
    return static_cast<int>(std::count(played.begin(), played.end(), name));
}

TEST(SquareMove, ClearTimelineFromDropToGameOverCheck) {
    Journey j(
        Journey::resumed(BoardKind::Square, boardRecord(squareRows({4}, {{4, 9}})), "0,1,0,0,2,1"));
    j.advance(0.3);
    ASSERT_TRUE(j.dragSlotTo(0, {4, 9}));

    // checkMatchLine 0.25 s after the drop: the cells of row 4 get their distances.
    j.step(framesFor(0.25) - 1);
    EXPECT_FALSE(anyCellCrushing(j));
    j.step();
    EXPECT_TRUE(anyCellCrushing(j));
    EXPECT_TRUE(j.hasGameOverCheckPending());

    // The burst at distance d comes 0.3 + 0.06 d later and removes the cell d steps away.
    int elapsed = 0;
    for (int d = 0; d <= 9; ++d) {
        const int due = framesFor(0.3 + 0.06 * d);
        j.step(due - 1 - elapsed);
        EXPECT_EQ(j.score(), 20 * d) << "before burst " << d;
        EXPECT_TRUE(j.isOccupied(4, 9 - d));
        j.step(2);
        elapsed = due + 1;
        EXPECT_EQ(j.score(), 20 * (d + 1)) << "after burst " << d;
        EXPECT_FALSE(j.isOccupied(4, 9 - d));
    }
    EXPECT_EQ(j.score(), 200);

    // The game-over check comes 1 s after the last removal (0.84 s into the clear).
    j.step(framesFor(0.84 + 1.0) - 1 - elapsed);
    EXPECT_TRUE(j.hasGameOverCheckPending());
    j.step(2);
    EXPECT_FALSE(j.hasGameOverCheckPending());
    EXPECT_TRUE(j.isUserOpEnabled());
}

TEST(SquareMove, ANewDropCancelsThePendingGameOverCheck) {
    Journey j(
        Journey::resumed(BoardKind::Square, boardRecord(squareRows({4}, {{4, 9}})), "0,1,0,0,2,1"));
    j.advance(0.3);
    ASSERT_TRUE(j.dragSlotTo(0, {4, 9}));
    j.advance(1.3);
    ASSERT_TRUE(j.hasGameOverCheckPending());
    ASSERT_TRUE(j.dragSlotTo(1, {7, 7}));
    EXPECT_FALSE(j.hasGameOverCheckPending());
    // That drop clears nothing, so its own check runs at once when its clear step comes.
    j.advance(0.3);
    EXPECT_FALSE(j.hasGameOverCheckPending());
    EXPECT_EQ(j.score(), 200);
}

struct ScoreCase {
    const char* name;
    std::vector<hexPosition> board;
    const char* tray;
    hexPosition anchor;
    int score;
    int lines;
};
void PrintTo(const ScoreCase& c, std::ostream* out) {
    *out << c.name;
}

class SquareScore : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(SquareScore, WorkedScoresOfTheRules) {
    const ScoreCase& c = GetParam();
    Journey j(Journey::resumed(BoardKind::Square, boardRecord(c.board), c.tray));
    j.advance(0.3);
    ASSERT_TRUE(j.dragSlotTo(0, c.anchor));
    j.advance(0.25 + 0.3 + 0.06 * 9 + 0.1);
    EXPECT_EQ(j.score(), c.score);
    EXPECT_EQ(j.storedInt("key_store_score"), c.score);
    EXPECT_EQ(j.storedInt("plumtide_key_best_score"), c.score);

    // Every burst shows the same points, 20 per cleared line, in the cell's colour.
    int labels = 0;
    for (const auto& child : j.effectsLayer()->getChildren()) {
        if (auto* label = dynamic_cast<eng::Label*>(child.get())) {
            EXPECT_EQ(label->getString(), std::to_string(20 * c.lines));
            EXPECT_EQ(label->getColor(), eng::Color3B(230, 65, 148));
            ++labels;
        }
    }
    EXPECT_EQ(labels * 20 * c.lines, c.score);

    const std::vector<std::string> bonus{"", "", "sound/bonus1.mp3", "sound/bonus2.mp3",
                                         "sound/bonus3.mp3"};
    for (int lines = 2; lines <= 4; ++lines) {
        EXPECT_EQ(countPlayed(j, bonus[lines]), lines == c.lines ? 1 : 0) << bonus[lines];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SquareScore,
    ::testing::Values(
        ScoreCase{"OneRow", squareRows({4}, {{4, 9}}), "0,1,0", {4, 9}, 200, 1},
        ScoreCase{"RowAndColumnCrossingInThePiece",
                  [] {
                      auto cells = squareRows({4}, {{4, 9}});
                      auto col = squareCols({9}, {{4, 9}});
                      cells.insert(cells.end(), col.begin(), col.end());
                      return cells;
                  }(),
                  "0,1,0",
                  {4, 9},
                  760,
                  2},
        ScoreCase{"TwoRowsByAVerticalDomino",
                  squareRows({4, 5}, {{4, 9}, {5, 9}}),
                  "2,1,0",
                  {4, 9},
                  800,
                  2},
        ScoreCase{
            "ThreeRowsByTheThreeByThree",
            squareRows({0, 1, 2},
                       {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}),
            "18,1,0",
            {0, 0},
            1800,
            3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SquareMove, PraiseWordOfAThreeLineClear) {
    Journey j(Journey::resumed(
        BoardKind::Square,
        boardRecord(squareRows(
            {0, 1, 2}, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}})),
        "18,1,0"));
    j.advance(0.3);
    ASSERT_TRUE(j.dragSlotTo(0, {0, 0}));
    // The praise comes when the last cell goes: 0.3 + 7 x 0.06 into the clear.
    j.advance(0.25 + 0.3 + 0.06 * 7 + 0.1);
    eng::LabelBMFont* word = nullptr;
    for (const auto& child : j.effectsLayer()->getChildren()) {
        word = word ? word : dynamic_cast<eng::LabelBMFont*>(child.get());
    }
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->getString(), "Excellent!");
    EXPECT_EQ(word->getBMFontSize(), 70.0f);
    j.advance(1.3);
    for (const auto& child : j.effectsLayer()->getChildren()) {
        EXPECT_EQ(dynamic_cast<eng::LabelBMFont*>(child.get()), nullptr) << "removes itself";
    }
}

struct BorderCase {
    const char* name;
    std::vector<hexPosition> occupied;
    std::optional<hexPosition> landing;
};
void PrintTo(const BorderCase& c, std::ostream* out) {
    *out << c.name;
}

class SquareBorder : public ::testing::TestWithParam<BorderCase> {};

// The single cell of slot 1 sits at x = 540, exactly 50 from the centres of columns 4 and 5.
TEST_P(SquareBorder, AnAnchorExactlyOnABorderTakesTheFirstFreeCell) {
    const BorderCase& c = GetParam();
    Journey j(Journey::resumed(BoardKind::Square, boardRecord(c.occupied), "0,1,1"));
    j.advance(0.3);
    j.pickSlot(1);
    j.moveAnchorTo({6, 4}, eng::Vec2(50, 0));
    const std::optional<eng::Vec2> anchor = j.draggedAnchorWorld();
    ASSERT_TRUE(anchor);
    ASSERT_EQ(anchor->x - j.cellWorldCentre({6, 4}).x, 50.0f);
    j.release();
    j.advance(0.3);
    if (c.landing) {
        EXPECT_TRUE(j.isOccupied(c.landing->row, c.landing->col));
        EXPECT_EQ(j.boardCells().size(), c.occupied.size() + 1);
    } else {
        EXPECT_EQ(j.boardCells().size(), c.occupied.size());
        EXPECT_EQ(j.trayPieces().size(), 1u) << "back in the tray";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SquareBorder,
                         ::testing::Values(BorderCase{"LeftCellFree", {}, hexPosition{6, 4}},
                                           BorderCase{"LeftCellTaken", {{6, 4}}, hexPosition{6, 5}},
                                           BorderCase{"BothTaken", {{6, 4}, {6, 5}}, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SquareMove, APieceThatDoesNotLandWholeMatchesNothing) {
    // A horizontal 3 whose last cell would fall at column 10.
    Journey j(Journey::resumed(BoardKind::Square, "", "3,1,0"));
    j.advance(0.3);
    j.pickSlot(0);
    j.moveAnchorTo({5, 8});
    EXPECT_FALSE(j.square()->isShapeMatch());
    EXPECT_TRUE(j.square()->getMatchedCells().empty());
    for (BoardCellView* cell : j.square()->getDraggedPiece()->getCells()) {
        EXPECT_EQ(cell->getMatchRow(), -1);
        EXPECT_EQ(cell->getMatchCol(), -1);
    }
    j.release();
    j.advance(0.3);
    EXPECT_TRUE(j.boardCells().empty());
}

// Drops every tray piece somewhere it fits and returns the slots it emptied.
void dropWherever(Journey& j, int slot) {
    auto* piece = dynamic_cast<BoardPiece*>(j.trayLayer()->getChildByTag(slot));
    ASSERT_NE(piece, nullptr);
    const std::vector<hexPosition> cells = piece->getSpritePositions();
    const std::optional<hexPosition> anchor =
        game::findFitAnchor(j.square()->readBoard(), game::ShapeCells(cells));
    ASSERT_TRUE(anchor);
    ASSERT_TRUE(j.dragSlotTo(slot, *anchor));
    j.advance(0.3);
}

class SquareRefill : public ::testing::TestWithParam<unsigned> {};

TEST_P(SquareRefill, OnlyAnEmptyTrayIsRefilledWithThreeColours) {
    LaunchOptions options = Journey::resumed(BoardKind::Square, "", "");
    options.seed = GetParam();
    Journey j(options);
    j.advance(0.3);
    for (int round = 0; round < 3; ++round) {
        std::set<int> colours;
        for (const auto& p : j.trayPieces()) {
            colours.insert(p.colorType);
        }
        ASSERT_EQ(j.trayPieces().size(), 3u);
        EXPECT_EQ(colours.size(), 3u);
        dropWherever(j, 0);
        EXPECT_EQ(j.trayPieces().size(), 2u) << "no refill with pieces left";
        dropWherever(j, 1);
        EXPECT_EQ(j.trayPieces().size(), 1u);
        dropWherever(j, 2);
        // The refill's pieces are saved with the tray.
        std::string expected;
        for (const auto& p : j.trayPieces()) {
            expected += (expected.empty() ? "" : ",") + std::to_string(p.shapeType) + "," +
                        std::to_string(p.colorType) + "," + std::to_string(p.slot);
        }
        EXPECT_EQ(j.storedString("key_shape_info"), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, SquareRefill, ::testing::Values(1u, 7u, 2024u));

TEST(SquareMove, FitTestGreysAPieceUntilAClearMakesRoom) {
    // Every column but the last is full, so the 3 x 3 fits nowhere.
    std::vector<hexPosition> full;
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 9; ++col) {
            full.push_back({row, col});
        }
    }
    Journey j(Journey::resumed(BoardKind::Square, boardRecord(full), "4,1,0,18,2,1"));
    j.advance(0.3);
    ASSERT_EQ(j.trayPieces().size(), 2u);
    EXPECT_TRUE(j.trayPieces()[0].enabled);
    EXPECT_FALSE(j.trayPieces()[1].enabled);

    // The vertical 3 completes rows 0 to 2; cells being cleared still count as occupied.
    ASSERT_TRUE(j.dragSlotTo(0, {0, 9}));
    j.advance(0.25 + 0.3 + 0.05);
    EXPECT_FALSE(j.trayPieces()[0].enabled);
    // Once columns 7 to 9 of the three rows are gone (distance 2), the 3 x 3 fits again.
    j.advance(0.12 + 0.05);
    EXPECT_TRUE(j.trayPieces()[0].enabled);
    EXPECT_EQ(j.trayPieces()[0].shapeType, 18);
}

TEST(SquareMove, AStuckTrayEndsTheGameAndPersistsTheEndAtTheGameOverDialog) {
    std::vector<hexPosition> full;
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 10; ++col) {
            if (row > 1 || col > 1) {
                full.push_back({row, col});
            }
        }
    }
    LaunchOptions options =
        Journey::resumed(BoardKind::Square, boardRecord(full), "0,1,0,18,2,1,18,3,2", 120);
    options.ints["key_store_refresh_time1010"] = 1;
    Journey j(options);
    j.advance(0.3);
    ASSERT_TRUE(j.dragSlotTo(0, {0, 0}));
    j.step(framesFor(0.25) + 1);

    EXPECT_FALSE(j.isUserOpEnabled());
    // Until the game is really over the stuck game stays stored, revive and all.
    EXPECT_NE(j.storedString("key_board_info"), "");
    EXPECT_FALSE(j.storedBool("key_game_over", true));
    EXPECT_EQ(j.score(), 120) << "the scene keeps the score for the dialogs";

    // The no-move offer is decided half a second later: a refresh left, so the host is asked
    // whether a video is ready.
    EXPECT_EQ(j.host().count("JNI_isRewardedVideoReady"), 0);
    j.advance(0.5);
    EXPECT_EQ(j.host().count("JNI_isRewardedVideoReady"), 1);

    // Touches pick nothing any more.
    j.pickSlot(1);
    EXPECT_EQ(j.square()->getDraggedPiece(), nullptr);
    j.release();

    // A video is ready and a refresh is left, so the banner leads to the revive offer: the
    // stuck game is still stored. Closing the offer ends the game, which records the end.
    j.advance(2.6);
    auto* offer = dynamic_cast<WatchVideoDialog*>(j.playLayer()->getChildByTag(50002));
    ASSERT_NE(offer, nullptr);
    EXPECT_NE(j.storedString("key_board_info"), "");
    offer->onClose(nullptr);
    EXPECT_NE(j.playLayer()->getChildByTag(50003), nullptr);
    EXPECT_EQ(j.storedString("key_board_info"), "");
    EXPECT_EQ(j.storedString("key_shape_info"), "");
    EXPECT_EQ(j.storedInt("key_store_score", -1), 0);
    EXPECT_TRUE(j.storedBool("key_game_over", false));
}

// A drop that clears nothing decides at once whether the game goes on; a second drop made in
// the moment before that decision, whose clear is still to come, makes room for the tray. The
// game is not ended in between (which would clear the stored game under a game that goes on).
TEST(SquareMove, AClearStillToComeKeepsTheGameGoing) {
    std::vector<hexPosition> full;
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 10; ++col) {
            const hexPosition cell{row, col};
            if (!(cell == hexPosition{0, 0} || cell == hexPosition{0, 5} ||
                  cell == hexPosition{5, 0} || cell == hexPosition{9, 9})) {
                full.push_back(cell);
            }
        }
    }
    // Two single cells and a horizontal 3, which fits only once row 9 has cleared.
    Journey j(Journey::resumed(BoardKind::Square, boardRecord(full), "0,1,0,0,2,1,3,3,2"));
    j.advance(0.3);
    ASSERT_TRUE(j.dragSlotTo(0, {0, 0}));
    j.step();
    j.pickSlot(1);
    j.moveAnchorTo({9, 9});
    j.release();
    j.step();
    ASSERT_TRUE(j.isOccupied(9, 9));
    ASSERT_FALSE(j.hasGameOverCheckPending()) << "the first drop's clear step has not run yet";

    j.advance(3.0);
    EXPECT_TRUE(j.isUserOpEnabled());
    EXPECT_FALSE(j.storedBool("key_game_over", true));
    EXPECT_NE(j.storedString("key_board_info"), "");
    EXPECT_EQ(j.storedString("key_shape_info"), "3,3,2");
}

// A piece held (or left lifted by a cancelled touch) while a clear's game-over check finds that
// the game goes on stays the one piece in hand: no other touch picks a second piece, which
// would leave the first lifted out of its slot.
class HeldAcrossCheck : public ::testing::TestWithParam<bool> {};

TEST_P(HeldAcrossCheck, TheHeldPieceStaysTheOnlyOneInHand) {
    const bool cancelled = GetParam();
    Journey j(Journey::resumed(BoardKind::Square, boardRecord(squareRows({4}, {{4, 9}})),
                               "0,1,0,0,2,1,0,3,2"));
    j.advance(0.3);
    ASSERT_TRUE(j.dragSlotTo(0, {4, 9}));
    j.step();
    j.pickSlot(1);
    BoardPiece* held = j.square()->getDraggedPiece();
    ASSERT_NE(held, nullptr);
    int secondFinger = 1;
    if (cancelled) {
        j.harness().touchCancel(j.slotCentre(1));
        secondFinger = 0;
    }
    // The clear's check comes 0.25 + 0.84 + 1 s after the drop; the game goes on.
    j.advance(2.2);
    ASSERT_FALSE(j.hasGameOverCheckPending());
    j.harness().touchDown(j.slotCentre(2), secondFinger);
    j.advance(0.2);
    EXPECT_EQ(j.square()->getDraggedPiece(), held);
    // Releasing off the board puts the held piece back; the tray takes touches again.
    j.harness().touchUp(j.slotCentre(2), secondFinger);
    if (!cancelled) {
        j.harness().touchUp(j.slotCentre(1), 0);
    }
    j.advance(0.3);
    EXPECT_EQ(j.square()->getDraggedPiece(), nullptr);
    EXPECT_TRUE(j.isUserOpEnabled());
    EXPECT_EQ(held->getPosition(), j.slotCentre(1));
}

INSTANTIATE_TEST_SUITE_P(SquareMove, HeldAcrossCheck, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "TouchCancelled" : "SecondFinger";
                         });

} // namespace
} // namespace gametest
