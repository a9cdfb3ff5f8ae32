// The saved game across launches: a relaunch resumes the same board, tray and score; records the
// program never writes are built only as far as they are valid; the tray sequence depends on the
// seed and the moves alone.
#include "tests/support/GameJourney.h"

#include "rules/BoardRules.h"
#include "rules/Fit.h"
#include "rules/LineClear.h"
#include "rules/ShapeCatalogue.h"
#include "rules/TrayDraw.h"
#include "services/Utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>
#include <tuple>

namespace gametest {
namespace {

BoardPiece* trayPiece(Journey& j, int slot) {
    return dynamic_cast<BoardPiece*>(j.trayLayer()->getChildByTag(slot));
}

game::Board readBoard(Journey& j) {
    return j.board() == BoardKind::Square ? j.square()->readBoard() : j.hex()->readBoard();
}

void dropWherever(Journey& j, int slot) {
    BoardPiece* piece = trayPiece(j, slot);
    ASSERT_NE(piece, nullptr);
    const std::vector<hexPosition> cells = piece->getSpritePositions();
    const std::optional<hexPosition> anchor =
        game::findFitAnchor(readBoard(j), game::ShapeCells(cells));
    ASSERT_TRUE(anchor);
    ASSERT_TRUE(j.dragSlotTo(slot, *anchor));
    j.advance(0.3);
}

class Resume : public ::testing::TestWithParam<BoardKind> {};

TEST_P(Resume, ARelaunchOnTheSameDataComesBackWithTheSameGame) {
    testsupport::TempDir data;
    LaunchOptions options = Journey::resumed(GetParam(), "", "");
    options.dataDir = data.path();
    options.seed = 99;
    std::vector<Journey::CellInfo> cells;
    std::vector<Journey::PieceInfo> pieces;
    int score = 0;
    {
        Journey first(options);
        first.advance(0.3);
        dropWherever(first, 0);
        dropWherever(first, 1);
        first.advance(3.0);
        cells = first.boardCells();
        pieces = first.trayPieces();
        score = first.score();
        ASSERT_FALSE(cells.empty());
    }
    // A new application on the store the first one left: nothing but the store carries over.
    LaunchOptions again;
    again.board = GetParam();
    again.dataDir = data.path();
    again.seed = 5;
    Journey second(again);
    second.advance(0.3);
    EXPECT_FALSE(second.isGuideRunning());
    EXPECT_EQ(second.boardCells(), cells);
    EXPECT_EQ(second.trayPieces(), pieces);
    EXPECT_EQ(second.score(), score);
}

INSTANTIATE_TEST_SUITE_P(Boards, Resume, ::testing::Values(BoardKind::Square, BoardKind::Hex));

// The stored board leaves out the cells of a clear under way, so the stored score holds that
// clear's points too: a game left mid-clear resumes settled, owed nothing.
TEST(Resume, LeavingDuringAClearResumesTheBoardAndScoreAfterIt) {
    testsupport::TempDir data;
    LaunchOptions options = Journey::resumed(
        BoardKind::Square, boardRecord(squareRows({4}, {{4, 9}})) + ",7,7,3", "0,1,0,0,2,1");
    options.dataDir = data.path();
    int scoreSoFar = 0;
    {
        Journey first(options);
        first.advance(0.3);
        ASSERT_TRUE(first.dragSlotTo(0, {4, 9}));
        first.advance(0.25 + 0.3 + 0.06 * 3 + 0.02);
        scoreSoFar = first.score();
        ASSERT_GT(scoreSoFar, 0);
        ASSERT_LT(scoreSoFar, 200);
    }
    LaunchOptions again;
    again.dataDir = data.path();
    Journey second(again);
    second.advance(0.3);
    const std::vector<Journey::CellInfo> left{{7, 7, 3}};
    EXPECT_EQ(second.boardCells(), left);
    EXPECT_EQ(second.score(), 200);
    EXPECT_EQ(second.storedInt("plumtide_key_best_score"), 200);
}

// Points past the highest score leave the score there, on screen and in the store: adding
// them to a resumed score near the int limit must not wrap it below zero.
TEST(Resume, ClearsAtTheScoreLimitKeepTheScoreThere) {
    constexpr int kMax = std::numeric_limits<int>::max();
    Journey j(Journey::resumed(BoardKind::Square, boardRecord(squareRows({4}, {{4, 9}})),
                               "0,1,0,0,2,1", kMax - 50));
    j.advance(0.3);
    ASSERT_EQ(j.score(), kMax - 50);
    ASSERT_TRUE(j.dragSlotTo(0, {4, 9}));
    j.advance(3.0);
    EXPECT_TRUE(j.boardCells().empty()) << "the row was cleared";
    EXPECT_EQ(j.score(), kMax);
    EXPECT_EQ(j.storedInt("key_store_score"), kMax);
    EXPECT_EQ(j.storedInt("plumtide_key_best_score"), kMax);
}

// A drop made while an earlier clear runs waits a moment for its own clear step; the removals
// and bursts of the earlier clear save meanwhile, and those saves keep the coming clear out of
// the board and its points in the score. If the board no longer completes the drop's line when
// its step runs, the promised points leave the stored score again.
struct DropDuringClearCase {
    const char* name;
    std::vector<hexPosition> cells; // colour 1, plus (7, 7) in colour 3
    hexPosition second;             // where the slot-1 piece goes
    double secondDropAt;            // after the first drop
    double leaveAfter;              // after the second drop, whose clear step comes at 0.25
    std::vector<Journey::CellInfo> left;
    int score;
};
void PrintTo(const DropDuringClearCase& c, std::ostream* out) {
    *out << c.name;
}

class DropDuringClear : public ::testing::TestWithParam<DropDuringClearCase> {};

TEST_P(DropDuringClear, LeavingBeforeItsClearStepResumesTheGameItPromised) {
    const DropDuringClearCase& c = GetParam();
    testsupport::TempDir data;
    // Slot 0: a single cell; slot 1: a vertical domino.
    LaunchOptions options =
        Journey::resumed(BoardKind::Square, boardRecord(c.cells) + ",7,7,3", "0,1,0,2,2,1");
    options.dataDir = data.path();
    {
        Journey first(options);
        first.advance(0.3);
        ASSERT_TRUE(first.dragSlotTo(0, {4, 9}));
        first.step();
        first.pickSlot(1);
        first.moveAnchorTo(c.second);
        first.advance(c.secondDropAt - 0.2);
        first.release();
        // Cells of the first clear go meanwhile.
        first.advance(c.leaveAfter);
        ASSERT_TRUE(first.isOccupied(5, 0));
    }
    LaunchOptions again;
    again.dataDir = data.path();
    Journey second(again);
    second.advance(0.3);
    std::vector<Journey::CellInfo> cells = second.boardCells();
    std::vector<Journey::CellInfo> left = c.left;
    auto byPlace = [](const Journey::CellInfo& a, const Journey::CellInfo& b) {
        return std::tie(a.row, a.col) < std::tie(b.row, b.col);
    };
    std::sort(cells.begin(), cells.end(), byPlace);
    std::sort(left.begin(), left.end(), byPlace);
    EXPECT_EQ(cells, left);
    EXPECT_EQ(second.score(), c.score);
}

std::vector<hexPosition> joined(std::vector<hexPosition> a, const std::vector<hexPosition>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<Journey::CellInfo> columnZeroLeft() {
    std::vector<Journey::CellInfo> left{{7, 7, 3}, {5, 0, 2}, {6, 0, 2}};
    for (int row : {0, 1, 2, 3, 7, 8, 9}) {
        left.push_back({row, 0, 1});
    }
    return left;
}

INSTANTIATE_TEST_SUITE_P(
    Square, DropDuringClear,
    ::testing::Values(
        // Row 4 clears; the domino completes column 0 meanwhile, which clears too: 200 + 200.
        DropDuringClearCase{
            "SecondLineStillClears",
            joined(squareRows({4}, {{4, 9}}), squareCols({0}, {{4, 0}, {5, 0}, {6, 0}})),
            {5, 0},
            0.4,
            0.2,
            {{7, 7, 3}},
            400},
        // The domino completes column 0 only as long as (4, 0) of the row being cleared stands;
        // it is gone by the domino's clear step, which then clears nothing.
        DropDuringClearCase{
            "SecondLineGoneBeforeItsStep",
            joined(squareRows({4}, {{4, 9}}), squareCols({0}, {{4, 0}, {5, 0}, {6, 0}})),
            {5, 0},
            0.95,
            0.35,
            columnZeroLeft(),
            200}),
    [](const ::testing::TestParamInfo<DropDuringClearCase>& info) { return info.param.name; });

// A cell still waiting for the burst of an earlier clear that a new clear takes too bursts once
// for each of its lines, not once more for the earlier one: row 4 and column 0 give 400.
TEST(DropDuringClear, ACellOfTwoClearsBurstsOncePerLine) {
    LaunchOptions options = Journey::resumed(
        BoardKind::Square,
        boardRecord(joined(squareRows({4}, {{4, 9}}), squareCols({0}, {{4, 0}, {5, 0}, {6, 0}}))) +
            ",7,7,3",
        "0,1,0,2,2,1");
    Journey j(options);
    j.advance(0.3);
    ASSERT_TRUE(j.dragSlotTo(0, {4, 9}));
    j.step();
    j.pickSlot(1);
    j.moveAnchorTo({5, 0});
    j.advance(0.2);
    j.release();
    j.advance(3.0);
    EXPECT_EQ(j.boardCells(), (std::vector<Journey::CellInfo>{{7, 7, 3}}));
    EXPECT_EQ(j.score(), 400);
    EXPECT_EQ(j.storedInt("key_store_score"), 400);
}

struct RecordCase {
    const char* name;
    BoardKind board;
    const char* boardText;
    const char* trayText;
    std::vector<Journey::CellInfo> cells;
    // Pieces that must come from the record (shape, colour, slot); the rest of the tray is
    // whatever the refill then adds.
    std::vector<std::array<int, 3>> pieces;
    std::size_t trayCount;
};
void PrintTo(const RecordCase& c, std::ostream* out) {
    *out << c.name;
}

class HostileRecords : public ::testing::TestWithParam<RecordCase> {};

TEST_P(HostileRecords, OnlyValidTriplesAreBuiltAndTheGameGoesOn) {
    const RecordCase& c = GetParam();
    Journey j(Journey::resumed(c.board, c.boardText, c.trayText));
    j.advance(0.3);
    EXPECT_EQ(j.boardCells(), c.cells);
    const std::vector<Journey::PieceInfo> tray = j.trayPieces();
    EXPECT_EQ(tray.size(), c.trayCount);
    for (const auto& [shape, colour, slot] : c.pieces) {
        BoardPiece* piece = trayPiece(j, slot);
        ASSERT_NE(piece, nullptr) << "slot " << slot;
        EXPECT_EQ(piece->getShapeType(), shape);
        EXPECT_EQ(piece->getColorType(), colour);
    }
    // And the game is playable: some piece can be picked and dropped.
    j.advance(0.3);
    for (int slot = 0; slot < 3; ++slot) {
        if (trayPiece(j, slot) && trayPiece(j, slot)->isEnable()) {
            dropWherever(j, slot);
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileRecords,
    ::testing::Values(
        RecordCase{"IncompleteLastTriple",
                   BoardKind::Square,
                   "2,0,1,2,2",
                   "4,1,0",
                   {{2, 0, 1}},
                   {{4, 1, 0}},
                   1},
        RecordCase{"CellsOffTheBoard",
                   BoardKind::Square,
                   "10,0,1,0,10,1,-1,3,1,2,2,2",
                   "4,1,0",
                   {{2, 2, 2}},
                   {{4, 1, 0}},
                   1},
        RecordCase{"ACellListedTwiceKeepsTheFirst",
                   BoardKind::Square,
                   "2,0,1,2,0,3",
                   "4,1,0",
                   {{2, 0, 1}},
                   {{4, 1, 0}},
                   1},
        RecordCase{"ColoursOutsideOneToSix",
                   BoardKind::Square,
                   "2,0,0,2,1,7,2,2,6",
                   "4,1,0",
                   {{2, 2, 6}},
                   {{4, 1, 0}},
                   1},
        RecordCase{"PiecesThatAreNotNumbers",
                   BoardKind::Square,
                   "a,b,c,2,x,1,3,3,3,1.5,2,2",
                   "4,1,0",
                   {{3, 3, 3}},
                   {{4, 1, 0}},
                   1},
        RecordCase{"ANumberTooBigForAnInt",
                   BoardKind::Square,
                   "99999999999,0,1",
                   "4,1,0",
                   {},
                   {{4, 1, 0}},
                   1},
        RecordCase{
            "ShapeOutsideTheCatalogue", BoardKind::Square, "", "19,1,0,5,2,1", {}, {{5, 2, 1}}, 1},
        RecordCase{"SlotsOutsideTheTrayLeaveItEmptySoItIsRefilled",
                   BoardKind::Square,
                   "",
                   "4,1,3,4,1,-1",
                   {},
                   {},
                   3},
        RecordCase{
            "ARepeatedSlotKeepsTheFirst", BoardKind::Square, "", "4,1,0,6,2,0", {}, {{4, 1, 0}}, 1},
        RecordCase{"TrayColoursOutsideOneToSix", BoardKind::Square, "", "4,0,0,4,7,1", {}, {}, 3},
        RecordCase{"GarbageEverywhere", BoardKind::Square, ",,,;;--,", "x,,1,", {}, {}, 3},
        RecordCase{"HexCellsOffTheHexBoard",
                   BoardKind::Hex,
                   "0,2,1,1,4,1,4,0,1",
                   "1,1,0",
                   {{4, 0, 1}},
                   {{1, 1, 0}},
                   3},
        RecordCase{"HexShapeOutsideTheCatalogue",
                   BoardKind::Hex,
                   "",
                   "21,1,0,20,2,1",
                   {},
                   {{20, 2, 1}},
                   3}),
    [](const auto& info) { return std::string(info.param.name); });

class SeededDraws : public ::testing::TestWithParam<unsigned> {};

// Three moves, the first with a clear (its pop sound is one draw, its bursts make particles),
// the third emptying the tray: the refill is exactly what the seed predicts.
TEST_P(SeededDraws, TheTraySequenceIsAFunctionOfTheSeedAndTheMoves) {
    LaunchOptions options = Journey::resumed(
        BoardKind::Square, boardRecord(squareRows({4}, {{4, 9}})), "0,1,0,0,2,1,0,3,2");
    options.seed = GetParam();
    std::vector<Journey::PieceInfo> refill;
    {
        Journey j(options);
        j.advance(0.3);
        ASSERT_TRUE(j.dragSlotTo(0, {4, 9}));
        j.advance(2.5);
        ASSERT_TRUE(j.dragSlotTo(1, {7, 7}));
        j.advance(0.3);
        ASSERT_TRUE(j.dragSlotTo(2, {8, 8}));
        j.advance(0.3);
        refill = j.trayPieces();
    }
    Utils::seedRandom(GetParam());
    game::drawPopVariant();
    const std::vector<game::SlotDraw> draws =
        game::drawRefill(game::getSquareRules(), game::Tray{});
    ASSERT_EQ(refill.size(), draws.size());
    for (std::size_t i = 0; i < draws.size(); ++i) {
        EXPECT_EQ(refill[i].slot, draws[i].slot);
        EXPECT_EQ(refill[i].shapeType, draws[i].piece.shapeType);
        EXPECT_EQ(refill[i].colorType, draws[i].piece.colorType);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeededDraws, ::testing::Values(3u, 42u, 31337u));

} // namespace
} // namespace gametest
