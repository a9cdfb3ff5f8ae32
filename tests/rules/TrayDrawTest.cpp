// Tray draws: distinct colours, when each board refills, both refreshes, and the order of the
// random draws for a fixed seed.
#include "rules/TrayDraw.h"

#include "rules/Fit.h"
#include "rules/Pcg32.h"
#include "rules/RandomRange.h"

#include "tests/rules/RulesTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

namespace {

using Draws = std::vector<game::SlotDraw>;

// The draws the rules promise, replayed straight from the game's PCG32 stream: for each slot
// in order, its colour (drawn again while in use) and then its shape, each one bounded draw.
class RandReplay {
public:
    // Seeding with the game's own sequence puts this generator on the stream that
    // game::seedRandom(seed) starts, yet keeps it separate, so replaying takes nothing from the
    // game's stream. inUse holds colours already in the tray; in the initialiser the inner name is
    // the parameter, the outer one the member.
    explicit RandReplay(unsigned seed, std::vector<int> inUse = {})
        : generator(seed, game::kGameRandomSequence), inUse(std::move(inUse)) {}
    // Colours run from 1 to 6. With 5 in use, a draw of 4 gives colour 5, which is rejected at the
    // cost of one more draw, so the number of draws depends on the seed. At least one colour must
    // be free, or the loop never ends.
    int color() {
        int c = 1 + int(generator.nextBelow(6));
        while (std::find(inUse.begin(), inUse.end(), c) != inUse.end()) {
            c = 1 + int(generator.nextBelow(6));
        }
        // Recording the colour makes the next slot avoid it too.
        inUse.push_back(c);
        return c;
    }
    // Gives 0 to count - 1. The count must be positive, since a bound of 0 stands for 2^32.
    int shape(int count) { return int(generator.nextBelow(std::uint32_t(count))); }
    // Takes the same bounded draw as randomInRange(0, 999), so the two can be compared.
    int below1000() { return int(generator.nextBelow(1000)); }

private:
    game::Pcg32 generator;
    std::vector<int> inUse;
};

// The set merges equal colours, so a size of 3 for three draws means that no two match.
std::set<int> colorsOf(const Draws& draws) {
    std::set<int> colors;
    for (const game::SlotDraw& d : draws) {
        colors.insert(d.piece.colorType);
    }
    return colors;
}

TEST(TrayDraw, SquareRefillOnlyWhenTheTrayIsEmpty) {
    const game::BoardRules& rules = game::getSquareRules();
    // One remaining piece, in the first slot or the last, is enough to hold the refill back.
    EXPECT_TRUE(
        game::drawRefill(rules, {game::TrayPiece{0, 1}, std::nullopt, std::nullopt}).empty());
    EXPECT_TRUE(
        game::drawRefill(rules, {std::nullopt, std::nullopt, game::TrayPiece{3, 2}}).empty());
    for (unsigned seed = 0; seed < 300; ++seed) {
        game::seedRandom(seed);
        const Draws draws = game::drawRefill(rules, {});
        ASSERT_EQ(draws.size(), 3u);
        EXPECT_EQ(colorsOf(draws).size(), 3u) << seed;
        for (int slot = 0; slot < 3; ++slot) {
            // The draws come back in slot order, so index and slot number agree.
            EXPECT_EQ(draws[slot].slot, slot);
            EXPECT_TRUE(game::getSquareCatalogue().isShapeType(draws[slot].piece.shapeType));
        }
    }
}

// The hex refill tops up every empty slot and keeps the whole tray's colours distinct.
TEST(TrayDraw, HexRefillAvoidsColoursStillInTheTray) {
    const game::BoardRules& rules = game::getHexRules();
    struct Case {
        game::Tray tray;
        std::vector<int> emptySlots;
        // Colours of the pieces still in the tray. In the first case 1 and 4 are held, which
        // leaves 2, 3, 5 and 6 for slot 0.
        std::set<int> forbidden;
    };
    const Case cases[] = {
        {{std::nullopt, game::TrayPiece{3, 1}, game::TrayPiece{7, 4}}, {0}, {1, 4}},
        {{game::TrayPiece{3, 2}, std::nullopt, game::TrayPiece{7, 5}}, {1}, {2, 5}},
        {{std::nullopt, std::nullopt, game::TrayPiece{20, 6}}, {0, 1}, {6}},
        {{}, {0, 1, 2}, {}},
    };
    for (const Case& c : cases) {
        for (unsigned seed = 0; seed < 300; ++seed) {
            game::seedRandom(seed);
            const Draws draws = game::drawRefill(rules, c.tray);
            // This must stop the test on a mismatch, because the loop below indexes emptySlots by
            // draw.
            ASSERT_EQ(draws.size(), c.emptySlots.size());
            // The draws go into a copy, so that c.tray stays as it was for the next seed.
            game::Tray after = c.tray;
            game::placeDraws(after, draws);
            EXPECT_EQ(game::getEmptySlotCount(after), 0);
            const std::vector<int> colors = game::getTrayColors(after);
            const std::set<int> all(colors.begin(), colors.end());
            EXPECT_EQ(all.size(), 3u) << seed;
            for (std::size_t i = 0; i < draws.size(); ++i) {
                EXPECT_EQ(draws[i].slot, c.emptySlots[i]);
                EXPECT_FALSE(c.forbidden.count(draws[i].piece.colorType)) << seed;
                EXPECT_TRUE(game::getHexCatalogue().isShapeType(draws[i].piece.shapeType));
            }
        }
    }
    EXPECT_TRUE(game::drawRefill(
                    rules, {game::TrayPiece{0, 1}, game::TrayPiece{1, 2}, game::TrayPiece{2, 3}})
                    .empty());
}

// For a fixed seed the tray is the seed's: colour then shape per slot, in slot order.
TEST(TrayDraw, DrawOrderForAFixedSeed) {
    for (unsigned seed : {1u, 7u, 42u, 2024u, 31337u}) {
        RandReplay square(seed);
        Draws expected;
        for (int slot = 0; slot < 3; ++slot) {
            // The colour needs its own statement. TrayPiece lists the shape first and a braced
            // list is evaluated left to right, so calling color() inside it would draw the shape
            // before the colour.
            const int color = square.color();
            expected.push_back({slot, {square.shape(19), color}});
        }
        game::seedRandom(seed);
        EXPECT_EQ(game::drawRefill(game::getSquareRules(), {}), expected) << seed;

        const game::Tray hexTray = {std::nullopt, game::TrayPiece{3, 5}, std::nullopt};
        // Starts with colour 5 in use, the colour of the piece held in slot 1 of hexTray.
        RandReplay hex(seed, {5});
        Draws hexExpected;
        // Slot 1 is occupied and takes no draw, so slot 2 follows slot 0 directly in the stream.
        for (int slot : {0, 2}) {
            const int color = hex.color();
            hexExpected.push_back({slot, {hex.shape(21), color}});
        }
        game::seedRandom(seed);
        EXPECT_EQ(game::drawRefill(game::getHexRules(), hexTray), hexExpected) << seed;
    }
}

TEST(TrayDraw, SingleRefreshDrawsOnlyColours) {
    for (const game::BoardRules* rules : {&game::getSquareRules(), &game::getHexRules()}) {
        for (unsigned seed : {3u, 99u, 4096u}) {
            RandReplay replay(seed);
            Draws expected;
            for (int slot = 0; slot < 3; ++slot) {
                expected.push_back({slot, {rules->singleShapeType, replay.color()}});
            }
            // The number that follows the three colours. Had the refresh also drawn shapes, the
            // game's stream would be further along and the comparison below would fail, barring a
            // chance match.
            const int nextAfterReplay = replay.below1000();
            game::seedRandom(seed);
            EXPECT_EQ(game::drawSingleRefresh(*rules), expected);
            EXPECT_EQ(game::randomInRange(0, 999), nextAfterReplay) << "no other draw was taken";
        }
    }
    EXPECT_EQ(game::getSquareRules().singleShapeType, 0);
    EXPECT_EQ(game::getHexRules().singleShapeType, 4);
}

// On a board whose holes are all isolated, only a single cell fits: the refresh draws whole
// trays until one holds a single cell.
TEST(TrayDraw, RandomRefreshRedrawsUntilSomethingFits) {
    std::vector<hexPosition> holes;
    for (int row = 0; row < 10; ++row) {
        // Even rows have holes at columns 0, 2, 4, 6 and 8, odd rows at 1, 3, 5, 7 and 9. That
        // makes 50 holes, no two of which share an edge.
        for (int col = (row % 2); col < 10; col += 2) {
            holes.push_back({row, col});
        }
    }
    const game::Board board = rules_test::makeFullBoardExcept(game::getSquareGeometry(), holes);
    for (unsigned seed = 0; seed < 50; ++seed) {
        game::seedRandom(seed);
        const Draws draws = game::drawRandomRefresh(game::getSquareRules(), board);
        ASSERT_EQ(draws.size(), 3u);
        EXPECT_EQ(colorsOf(draws).size(), 3u);
        game::Tray tray;
        game::placeDraws(tray, draws);
        EXPECT_TRUE(game::checkTrayFits(board, game::getSquareCatalogue(), tray).anyFits) << seed;
        // Seeding again must give the same tray, however many whole trays were drawn and dropped
        // on the way.
        game::seedRandom(seed);
        EXPECT_EQ(game::drawRandomRefresh(game::getSquareRules(), board), draws);
    }
}

TEST(TrayDraw, RandomRefreshOnAFullBoardStopsAfterOneDraw) {
    const game::Board full = rules_test::makeFullBoardExcept(game::getHexGeometry(), {});
    // Nothing fits on a board without holes, so redrawing until something fits would never end.
    // The check below is reached because the call gives up and still hands back a full tray.
    game::seedRandom(5);
    EXPECT_EQ(game::drawRandomRefresh(game::getHexRules(), full).size(), 3u);
}

TEST(TrayDraw, DistinctColourSkipsThoseInUse) {
    for (unsigned seed = 0; seed < 100; ++seed) {
        game::seedRandom(seed);
        // With 1 to 5 taken, 6 is the one colour left, whatever the seed. The size check shows
        // that the call adds its colour to the caller's list, which is how successive draws stay
        // distinct.
        std::vector<int> inUse = {1, 2, 3, 4, 5};
        EXPECT_EQ(game::drawDistinctColor(inUse), 6);
        EXPECT_EQ(inUse.size(), 6u);
    }
}

} // namespace
