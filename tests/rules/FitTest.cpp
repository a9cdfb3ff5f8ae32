// The fit test over each board's cell order and the game-over decision it feeds.
#include "rules/Fit.h"

#include "rules/BoardRules.h"

#include "tests/rules/RulesTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

std::optional<hexPosition> squareAnchor(const game::Board& board, int type) {
    return game::findFitAnchor(board, game::getSquareCatalogue().getCells(type));
}

std::optional<hexPosition> hexAnchor(const game::Board& board, int type) {
    return game::findFitAnchor(board, game::getHexCatalogue().getCells(type));
}

// The first anchor cell in walk order shows both the order and the anchor offsets: type 16
// reaches two columns left of its anchor, so (0, 0) and (0, 1) cannot hold it.
TEST(Fit, FirstAnchorCellInWalkOrder) {
    const game::Board square(game::getSquareGeometry());
    EXPECT_EQ(squareAnchor(square, 0), (hexPosition{0, 0}));
    EXPECT_EQ(squareAnchor(square, 16), (hexPosition{0, 2}));
    EXPECT_EQ(squareAnchor(square, 11), (hexPosition{0, 1}));

    const game::Board hex(game::getHexGeometry());
    EXPECT_EQ(hexAnchor(hex, 1), (hexPosition{0, 4}));
    // Type 0 climbs up and to the left from its anchor (0, 3).
    EXPECT_EQ(hexAnchor(hex, 0), (hexPosition{0, 4}));
    // Type 8 needs (anchor row + 1, anchor col + 1): the first row-0 cell has it.
    EXPECT_EQ(hexAnchor(hex, 8), (hexPosition{0, 4}));

    game::Board blocked =
        rules_test::makeBoard(game::getSquareGeometry(), rules_test::squareRow(0));
    EXPECT_EQ(squareAnchor(blocked, 2), (hexPosition{1, 0}));
}

TEST(Fit, OnlyWhatTheHolesAllow) {
    // One hole: only a single cell fits.
    const game::Board oneHole =
        rules_test::makeFullBoardExcept(game::getSquareGeometry(), {{5, 5}});
    EXPECT_EQ(squareAnchor(oneHole, 0), (hexPosition{5, 5}));
    for (int type = 1; type < 19; ++type) {
        EXPECT_FALSE(squareAnchor(oneHole, type)) << type;
    }
    // A horizontal gap of two takes the horizontal domino but not the vertical one.
    const game::Board gap =
        rules_test::makeFullBoardExcept(game::getSquareGeometry(), {{9, 8}, {9, 9}});
    EXPECT_EQ(squareAnchor(gap, 1), (hexPosition{9, 8}));
    EXPECT_FALSE(squareAnchor(gap, 2));
}

TEST(Fit, HexSingleFitsOnAnyEmptyCell) {
    for (const hexPosition& hole : game::getHexGeometry().cells) {
        const game::Board board = rules_test::makeFullBoardExcept(game::getHexGeometry(), {hole});
        EXPECT_EQ(hexAnchor(board, 4), hole);
        EXPECT_FALSE(hexAnchor(board, 1));
    }
}

TEST(Fit, TrayFitPerSlot) {
    const game::Board board = rules_test::makeFullBoardExcept(game::getSquareGeometry(), {{0, 0}});
    const auto& catalogue = game::getSquareCatalogue();

    const game::Tray mixed = {game::TrayPiece{18, 1}, std::nullopt, game::TrayPiece{0, 2}};
    const game::TrayFit fit = game::checkTrayFits(board, catalogue, mixed);
    EXPECT_EQ(fit.enabled, (std::array<bool, 3>{false, false, true}));
    EXPECT_TRUE(fit.anyFits);

    const game::Tray stuck = {game::TrayPiece{18, 1}, game::TrayPiece{5, 2}, std::nullopt};
    EXPECT_FALSE(game::checkTrayFits(board, catalogue, stuck).anyFits);

    EXPECT_FALSE(
        game::checkTrayFits(game::Board(game::getSquareGeometry()), catalogue, {}).anyFits);
}

TEST(Fit, GameOverDecision) {
    game::TrayFit fits;
    fits.anyFits = true;
    const game::TrayFit stuck;
    EXPECT_EQ(game::decideGameOver(true, stuck), game::GameOverDecision::ClearRunning);
    EXPECT_EQ(game::decideGameOver(true, fits), game::GameOverDecision::ClearRunning);
    EXPECT_EQ(game::decideGameOver(false, fits), game::GameOverDecision::GameGoesOn);
    EXPECT_EQ(game::decideGameOver(false, stuck), game::GameOverDecision::GameOver);
}

} // namespace
