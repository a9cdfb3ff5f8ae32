// The hex scene through touches: its tutorial, tolerance, three-direction clears with the hex
// timing and points, the per-slot refill, the board saved at the drop, no refreshes, geometry.
#include "tests/support/GameJourney.h"

#include "engine/label/Label.h"
#include "rules/BoardGeometry.h"
#include "rules/BoardLine.h"
#include "rules/BoardRules.h"
#include "rules/Fit.h"
#include "rules/GameRecord.h"
#include "rules/ShapeCatalogue.h"
#include "rules/TrayDraw.h"
#include "services/Utils.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <set>

namespace gametest {
namespace {

int framesFor(double seconds) {
    return static_cast<int>(std::ceil(seconds * 60 - 1e-6));
}

// Every cell of the hex lines through `through` in the given directions, less the exceptions.
std::vector<hexPosition> hexCells(std::initializer_list<std::pair<int, hexPosition>> lines,
                                  std::vector<hexPosition> except) {
    std::vector<hexPosition> cells;
    for (const auto& [direction, through] : lines) {
        game::BoardLine line(game::getHexGeometry(), through, direction);
        for (const hexPosition& cell : line.getCells()) {
            bool skip = false;
            for (const hexPosition& e : except) {
                skip = skip || e == cell;
            }
            for (const hexPosition& c : cells) {
                skip = skip || c == cell;
            }
            if (!skip) {
                cells.push_back(cell);
            }
        }
    }
    return cells;
}

constexpr int kRising = 0;
constexpr int kRow = 1;
constexpr int kFalling = 2;

std::set<int> trayColours(Journey& j) {
    std::set<int> colours;
    for (const auto& p : j.trayPieces()) {
        colours.insert(p.colorType);
    }
    return colours;
}

void dropWherever(Journey& j, int slot) {
    auto* piece = dynamic_cast<BoardPiece*>(j.trayLayer()->getChildByTag(slot));
    ASSERT_NE(piece, nullptr);
    const std::vector<hexPosition> cells = piece->getSpritePositions();
    const std::optional<hexPosition> anchor =
        game::findFitAnchor(j.hex()->readBoard(), game::ShapeCells(cells));
    ASSERT_TRUE(anchor);
    ASSERT_TRUE(j.dragSlotTo(slot, *anchor));
    j.advance(0.3);
}

TEST(HexTutorial, FirstStartGuidesTwoPlacementsWithTheSameTexts) {
    LaunchOptions options;
    options.board = BoardKind::Hex;
    Journey j(options);
    j.advance(0.3);
    ASSERT_TRUE(j.isGuideRunning());
    EXPECT_EQ(j.boardCells().size(), 16u);
    // Two fixed pieces, and the refill's random one in slot 2, all of distinct colours.
    ASSERT_EQ(j.trayPieces().size(), 3u);
    EXPECT_EQ(j.trayPieces()[0].shapeType, 1);
    EXPECT_EQ(j.trayPieces()[1].shapeType, 15);
    EXPECT_EQ(trayColours(j).size(), 3u);
    auto* title = dynamic_cast<eng::Label*>(j.harness().find({1, 10006, 20004, 10001}));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Let's Play!");
    ASSERT_NE(j.harness().find({1, 10006, 20003}), nullptr) << "the hand";

    // Only the step's piece can be picked, even the random one in slot 2 cannot.
    j.pickSlot(2);
    EXPECT_EQ(j.hex()->getDraggedPiece(), nullptr);
    j.release();

    // Step 0: the row piece completes the six-cell falling diagonal: 6 x 60.
    ASSERT_TRUE(j.dragSlotTo(0, {2, 2}));
    j.advance(0.15 + 0.3 + 0.11 * 5 + 0.05);
    EXPECT_EQ(j.score(), 360);
    EXPECT_EQ(j.storedString("key_board_info"), "") << "nothing saved during the tutorial";
    j.advance(1.0);
    EXPECT_EQ(j.guideStep(), 1);
    EXPECT_EQ(title->getString(), "Nice Move!");
    // Every slot emptied by a tutorial drop is topped up again.
    EXPECT_EQ(j.trayPieces().size(), 3u);

    // Step 1 completes three lines at once: 14 cells, 14 bursts of 60.
    ASSERT_TRUE(j.dragSlotTo(1, {3, 15}));
    j.advance(0.3);
    EXPECT_FALSE(j.isGuideRunning());
    j.advance(1.5);
    EXPECT_EQ(j.score(), 360 + 840);
    EXPECT_EQ(j.storedInt("key_store_score"), 1200);
    EXPECT_NE(j.storedString("key_shape_info"), "");
    j.advance(1.0);
    EXPECT_EQ(title->getString(), "Welcome to Tilmoran!");
}

struct ToleranceCase {
    const char* name;
    float dx;
    bool lands;
};
void PrintTo(const ToleranceCase& c, std::ostream* out) {
    *out << c.name;
}

class HexTolerance : public ::testing::TestWithParam<ToleranceCase> {};

// The single cell of slot 1 and the centre cell (4, 8) share x = 540.
TEST_P(HexTolerance, AnAnchorLandsOnlyStrictlyWithinHalfACell) {
    const ToleranceCase& c = GetParam();
    Journey j(Journey::resumed(BoardKind::Hex, "", "4,1,1"));
    j.advance(0.3);
    j.pickSlot(1);
    j.moveAnchorTo({4, 8}, eng::Vec2(c.dx, 0));
    const eng::Vec2 anchor = *j.draggedAnchorWorld();
    const eng::Vec2 centre = j.cellWorldCentre({4, 8});
    ASSERT_NEAR(std::hypot(anchor.x - centre.x, anchor.y - centre.y), c.dx, 1e-3);
    j.release();
    j.advance(0.3);
    EXPECT_EQ(j.isOccupied(4, 8), c.lands);
    EXPECT_EQ(j.boardCells().size(), c.lands ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, HexTolerance,
                         ::testing::Values(ToleranceCase{"Within", 57.4f, true},
                                           ToleranceCase{"ExactlyHalfACell", 57.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HexMove, TheRowOfFourAnchoredAtZeroTenDoesNotLand) {
    Journey j(Journey::resumed(BoardKind::Hex, "", "1,1,0"));
    j.advance(0.3);
    EXPECT_FALSE(j.dragSlotTo(0, {0, 10}));
    j.advance(0.3);
    EXPECT_TRUE(j.boardCells().empty());
    EXPECT_EQ(j.trayPieces()[0].shapeType, 1);
}

TEST(HexMove, ThreeLinesThroughTheCentreScoreSixtyPerBurstWithTheBonus) {
    const std::vector<hexPosition> board =
        hexCells({{kRow, {4, 8}}, {kFalling, {4, 8}}, {kRising, {4, 8}}}, {{4, 8}});
    ASSERT_EQ(board.size(), 24u);
    Journey j(Journey::resumed(BoardKind::Hex, boardRecord(board), "4,1,0"));
    j.advance(0.3);
    ASSERT_TRUE(j.dragSlotTo(0, {4, 8}));
    j.advance(0.15 + 0.3 + 0.11 * 4 + 0.05);
    EXPECT_EQ(j.score(), 25 * 60);
    const std::vector<std::string> played = j.audio().getPlayedNames();
    EXPECT_EQ(std::count(played.begin(), played.end(), "sound/bonus2.mp3"), 1);
    // Every points label says 60 whatever the number of lines, and does not grow.
    int labels = 0;
    for (const auto& child : j.effectsLayer()->getChildren()) {
        if (auto* label = dynamic_cast<eng::Label*>(child.get())) {
            EXPECT_EQ(label->getString(), "60");
            EXPECT_EQ(label->getScale(), 1.0f);
            ++labels;
        }
    }
    EXPECT_EQ(labels, 25);
}

TEST(HexMove, ALongestDiagonalFromOneEndEndsAtOnePointOneEight) {
    const std::vector<hexPosition> board = hexCells({{kRising, {0, 4}}}, {{0, 4}});
    ASSERT_EQ(board.size(), 8u);
    Journey j(Journey::resumed(BoardKind::Hex, boardRecord(board), "4,1,0"));
    j.advance(0.3);
    ASSERT_TRUE(j.dragSlotTo(0, {0, 4}));
    // The board is saved at the drop, before the clear step, as that clear will leave it, and
    // the score with the clear's points to come.
    EXPECT_EQ(j.storedString("key_board_info"), "");
    EXPECT_EQ(j.storedInt("key_store_score"), 9 * 60);

    const int clearAt = framesFor(0.15);
    j.step(clearAt);
    ASSERT_TRUE(j.isOccupied(8, 12));
    // The far end (distance 8) bursts and goes 0.3 + 8 x 0.11 = 1.18 s into the clear.
    j.step(framesFor(1.18) - 1);
    EXPECT_TRUE(j.isOccupied(8, 12));
    EXPECT_EQ(j.score(), 8 * 60);
    j.step(2);
    EXPECT_FALSE(j.isOccupied(8, 12));
    EXPECT_EQ(j.score(), 9 * 60);
    EXPECT_EQ(j.storedString("key_board_info"), "");
    // The game-over check a second later.
    j.step(framesFor(2.18) - framesFor(1.18) - 2);
    EXPECT_TRUE(j.hasGameOverCheckPending());
    j.step(2);
    EXPECT_FALSE(j.hasGameOverCheckPending());
}

class HexRefill : public ::testing::TestWithParam<unsigned> {};

TEST_P(HexRefill, EveryDropTopsTheSlotUpKeepingThreeColours) {
    LaunchOptions options = Journey::resumed(BoardKind::Hex, "", "4,3,0,4,1,1,4,4,2");
    options.seed = GetParam();
    Journey j(options);
    j.advance(0.3);
    ASSERT_TRUE(j.dragSlotTo(0, {4, 8}));
    j.advance(0.3);
    ASSERT_EQ(j.trayPieces().size(), 3u);
    const int fresh = j.trayPieces()[0].colorType;
    EXPECT_NE(fresh, 1);
    EXPECT_NE(fresh, 4);
    for (int move = 0; move < 6; ++move) {
        dropWherever(j, move % 3);
        ASSERT_EQ(j.trayPieces().size(), 3u);
        EXPECT_EQ(trayColours(j).size(), 3u);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, HexRefill, ::testing::Values(1u, 8u, 77u, 1234u));

// A seed whose refill after emptying slot 0 next to the given pieces draws no single cell.
unsigned seedWithoutSingleRefill(const game::Tray& left) {
    for (unsigned seed = 1;; ++seed) {
        Utils::seedRandom(seed);
        const auto draws = game::drawRefill(game::getHexRules(), left);
        const int shape = draws.front().piece.shapeType;
        if (shape < 4 || shape > 6) {
            return seed;
        }
    }
}

TEST(HexMove, ARefreshCountInTheStoreIsIgnoredSoAStuckGameEndsWithoutAnOffer) {
    // Holes chosen so that filling (0, 4) completes no line and leaves room for no piece of
    // four cells.
    std::vector<hexPosition> full;
    for (const hexPosition& cell : game::getHexGeometry().cells) {
        if (!(cell == hexPosition{0, 4} || cell == hexPosition{0, 6} || cell == hexPosition{1, 3} ||
              cell == hexPosition{1, 5})) {
            full.push_back(cell);
        }
    }
    game::Tray left;
    left[1] = game::TrayPiece{1, 2};
    left[2] = game::TrayPiece{3, 3};
    LaunchOptions options =
        Journey::resumed(BoardKind::Hex, boardRecord(full), "4,1,0,1,2,1,3,3,2");
    options.ints["key_store_refresh_timeHEX"] = 1;
    options.seed = seedWithoutSingleRefill(left);
    Journey j(options);
    j.advance(0.3);
    EXPECT_EQ(j.hex()->getRefreshCount(), 0);
    ASSERT_TRUE(j.dragSlotTo(0, {0, 4}));
    j.advance(0.2);
    EXPECT_FALSE(j.isUserOpEnabled());
    j.advance(0.6);
    EXPECT_EQ(j.host().count("JNI_isRewardedVideoReady"), 0) << "no offer to make";
    j.advance(2.6);
    EXPECT_TRUE(j.storedBool("key_game_over", false));
}

TEST(HexGeometry, SlotsBoardAndTouchAreasAtTenEightyByNineteenTwenty) {
    Journey j(Journey::resumed(BoardKind::Hex, "", "4,1,0,4,2,1,4,3,2"));
    j.advance(0.3);
    EXPECT_FLOAT_EQ(j.hex()->getGapYBase(), 73.0f);
    const float xs[] = {240, 540, 840};
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_FLOAT_EQ(j.slotCentre(slot).x, xs[slot]);
        EXPECT_FLOAT_EQ(j.slotCentre(slot).y, 513.0f);
        EXPECT_FLOAT_EQ(j.trayLayer()->getChildByTag(slot)->getPositionX(), xs[slot]);
    }
    EXPECT_FLOAT_EQ(j.boardCellLayer()->getPositionX(), 540.0f);
    EXPECT_FLOAT_EQ(j.boardCellLayer()->getPositionY(), 1222.0f);
    EXPECT_EQ(j.boardCellLayer()->getContentSize().height, 931.0f);
    EXPECT_FLOAT_EQ(j.harness().find({1, 20004})->getPositionY(), 1640.0f) << "label plate";

    // The hex slots are 300 wide at a 300 pitch: 160 beside an outer slot is outside the tray,
    // 140 is still on the piece.
    j.pickSlot(0, eng::Vec2(-160, 0));
    EXPECT_EQ(j.hex()->getDraggedPiece(), nullptr);
    j.release();
    j.pickSlot(2, eng::Vec2(160, 0));
    EXPECT_EQ(j.hex()->getDraggedPiece(), nullptr);
    j.release();
    j.pickSlot(2, eng::Vec2(140, 0));
    ASSERT_NE(j.hex()->getDraggedPiece(), nullptr);
    EXPECT_EQ(j.hex()->getDraggedPiece()->getPositionIndex(), 2);
    j.release();
}

TEST(SquareGeometry, SlotsBoardAndTouchAreasAtTenEightyByNineteenTwenty) {
    Journey j(Journey::resumed(BoardKind::Square, "", "0,1,0,0,2,1,0,3,2"));
    j.advance(0.3);
    EXPECT_NEAR(j.square()->getGapYBase(), 77.0f / 3, 1e-4);
    const float xs[] = {207, 540, 873};
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_FLOAT_EQ(j.slotCentre(slot).x, xs[slot]);
        EXPECT_NEAR(j.slotCentre(slot).y, 461.667f, 1e-2);
    }
    EXPECT_FLOAT_EQ(j.boardCellLayer()->getPositionX(), 540.0f);
    EXPECT_NEAR(j.boardCellLayer()->getPositionY(), 1194.33f, 1e-2);
    // The square slot is 333 wide: 160 off its centre still hits it.
    j.pickSlot(0, eng::Vec2(-160, 0));
    ASSERT_NE(j.square()->getDraggedPiece(), nullptr);
    EXPECT_EQ(j.square()->getDraggedPiece()->getPositionIndex(), 0);
    j.release();
}

} // namespace
} // namespace gametest
