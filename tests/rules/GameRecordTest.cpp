// Saved board and tray records: the text format, round trips, and records the program never
// writes.
#include "rules/GameRecord.h"

#include "tests/rules/RulesTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace game {
// Readable records in failure messages.
void PrintTo(const BoardRecordCell& c, std::ostream* os) {
    *os << "{" << c.row << "," << c.col << "," << c.colorType << "}";
}
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the record type.
void PrintTo(const TrayRecordPiece& p, std::ostream* os) {
    *os << "{" << p.shapeType << "," << p.colorType << "," << p.slot << "}";
}
} // namespace game

namespace {

using Ints = std::vector<int>;
using BoardCells = std::vector<game::BoardRecordCell>;
using TrayPieces = std::vector<game::TrayRecordPiece>;
// The marker is a plain int and equals itself, unlike a floating-point NaN, so lists holding it
// can be compared with ==.
constexpr int NaN = game::kNotANumber;

// A record is a flat list with three numbers for each entry: row, column, colour for the board and
// shape, colour, slot for the tray.
TEST(GameRecord, TextFormat) {
    EXPECT_EQ(game::encodeIntList({}), "");
    EXPECT_EQ(game::encodeIntList(game::makeBoardRecord({{2, 0, 1}, {2, 2, 2}})), "2,0,1,2,2,2");
    EXPECT_EQ(game::encodeIntList(game::makeTrayRecord({{4, 1, 0}, {16, 2, 1}})), "4,1,0,16,2,1");
    EXPECT_EQ(game::encodeIntList({-12, 0, 7}), "-12,0,7");
}

// Empty fields vanish, but a malformed one leaves the marker in its place, so the numbers after it
// keep their position. A field must be a number as a whole: "12abc" and " 1" are refused, "+5" is
// taken. The lowest int, -2147483648, also decodes to the marker.
TEST(GameRecord, ListDecoding) {
    struct Case {
        const char* text;
        Ints expected;
    };
    const Case cases[] = {
        {"", {}},
        {",,,", {}},
        {"1,2,3", {1, 2, 3}},
        {",1,,2,", {1, 2}},
        {"3,,4,", {3, 4}},
        {"-3,+5,0", {-3, 5, 0}},
        {"x,1", {NaN, 1}},
        {"12abc,2", {NaN, 2}},
        {" 1,2", {NaN, 2}},
        {"99999999999,1", {NaN, 1}},
        {"2147483647,-2147483647", {2147483647, -2147483647}},
        {"-2147483648", {NaN}},
        {"-,+,1.5", {NaN, NaN, NaN}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::decodeIntList(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(GameRecord, RoundTripOfRandomBoardsAndTrays) {
    // A fixed seed repeats the same boards on each run with the same C library.
    std::srand(11);
    for (const game::BoardGeometry* geometry :
         {&game::getSquareGeometry(), &game::getHexGeometry()}) {
        for (int round = 0; round < 50; ++round) {
            BoardCells cells;
            for (const hexPosition& c : geometry->cells) {
                // Fills about a third of the cells with colours 1 to 6. They are gathered in the
                // geometry's cell order, and the comparison below needs decoding to keep that
                // order.
                if (std::rand() % 3 == 0) {
                    cells.push_back({c.row, c.col, 1 + std::rand() % 6});
                }
            }
            const std::string text = game::encodeIntList(game::makeBoardRecord(cells));
            EXPECT_EQ(game::decodeBoardRecord(text, *geometry), cells);
        }
    }
    // Slot 1 is left out: an empty slot has no triple, and the slot number in the third piece
    // still brings it back to slot 2.
    const TrayPieces tray = {{18, 6, 0}, {0, 1, 2}};
    EXPECT_EQ(game::decodeTrayRecord(game::encodeIntList(game::makeTrayRecord(tray)),
                                     game::getSquareCatalogue()),
              tray);
    EXPECT_TRUE(game::decodeBoardRecord("", game::getSquareGeometry()).empty());
}

// One text with two expected results, since the geometry passed in decides which cells are valid:
// (4, 16) exists on the hex board and lies off the square one.
struct BoardCase {
    const char* what;
    const char* text;
    BoardCells square;
    BoardCells hex;
};

// A bad triple is dropped alone and reading goes on at the next three numbers. In
// "0,x,1,0,4,2,0,6," the x spoils the first triple, (0, 4) with colour 2 is kept, and the trailing
// 0,6 is too short to count. A cell counts as taken only once a valid triple names it, so in
// "4,4,9,4,4,1" colour 9 does not block colour 1.
TEST(GameRecord, HostileBoardRecordsKeepTheValidTriples) {
    const BoardCase cases[] = {
        {"incomplete last triple", "2,0,1,2,2", {{2, 0, 1}}, {}},
        {"one value", "5", {}, {}},
        {"off the board", "10,0,1,-1,3,2,4,16,3", {}, {{4, 16, 3}}},
        {"wrong hex parity", "1,4,1,4,8,2", {{1, 4, 1}, {4, 8, 2}}, {{4, 8, 2}}},
        {"listed twice keeps the first",
         "4,4,1,4,4,2,5,5,3",
         {{4, 4, 1}, {5, 5, 3}},
         {{4, 4, 1}, {5, 5, 3}}},
        {"colour types outside 1-6", "0,4,0,0,6,7,0,8,6,0,4,-1", {{0, 8, 6}}, {{0, 8, 6}}},
        {"not a number", "0,x,1,0,4,2,0,6,", {{0, 4, 2}}, {{0, 4, 2}}},
        {"non-number in the colour", "0,4,2z,3,3,3", {{3, 3, 3}}, {{3, 3, 3}}},
        {"huge numbers", "99999999999,1,1,1,3,1", {{1, 3, 1}}, {{1, 3, 1}}},
        {"a dropped duplicate does not block a later valid cell",
         "4,4,9,4,4,1",
         {{4, 4, 1}},
         {{4, 4, 1}}},
    };
    for (const BoardCase& c : cases) {
        EXPECT_EQ(game::decodeBoardRecord(c.text, game::getSquareGeometry()), c.square) << c.what;
        EXPECT_EQ(game::decodeBoardRecord(c.text, game::getHexGeometry()), c.hex) << c.what;
    }
}

// The results differ by catalogue where the shape type is 19 or 20, which the hex catalogue has
// and the square one lacks.
struct TrayCase {
    const char* what;
    const char* text;
    TrayPieces square;
    TrayPieces hex;
};

TEST(GameRecord, HostileTrayRecordsKeepTheValidTriples) {
    const TrayCase cases[] = {
        {"incomplete", "4,1,0,16,2", {{4, 1, 0}}, {{4, 1, 0}}},
        {"shape types outside the catalogue", "19,1,0,20,2,1,-1,3,2", {}, {{19, 1, 0}, {20, 2, 1}}},
        {"hex only goes to 20", "21,1,0", {}, {}},
        {"colours outside 1-6", "1,0,0,1,7,1,1,6,2", {{1, 6, 2}}, {{1, 6, 2}}},
        {"slots outside 0-2", "1,1,3,1,1,-1,1,2,2", {{1, 2, 2}}, {{1, 2, 2}}},
        {"repeated slot keeps the first",
         "1,1,0,2,2,0,3,3,1",
         {{1, 1, 0}, {3, 3, 1}},
         {{1, 1, 0}, {3, 3, 1}}},
        {"not numbers", "a,b,c,5,5,1", {{5, 5, 1}}, {{5, 5, 1}}},
    };
    // The first valid piece holds its slot: in "1,1,0,2,2,0,3,3,1" the second piece also names
    // slot 0 and is dropped, while the third goes to slot 1.
    for (const TrayCase& c : cases) {
        EXPECT_EQ(game::decodeTrayRecord(c.text, game::getSquareCatalogue()), c.square) << c.what;
        EXPECT_EQ(game::decodeTrayRecord(c.text, game::getHexCatalogue()), c.hex) << c.what;
    }
}

// Whatever text the store holds, decoding gives only cells and pieces the game can build.
TEST(GameRecord, GarbageDecodesToValidTriplesOnly) {
    // The repeated commas make separators more frequent, so that more texts split into enough
    // fields for a triple. The x, the space and stray signs produce malformed fields.
    const char alphabet[] = "0123456789,,,-+x 9";
    std::srand(77);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int length = std::rand() % 40;
        for (int i = 0; i < length; ++i) {
            // The size less one keeps the string's closing null character out of the draw.
            text += alphabet[std::rand() % (sizeof(alphabet) - 1)];
        }
        for (const game::BoardGeometry* g : {&game::getSquareGeometry(), &game::getHexGeometry()}) {
            std::set<int> tags;
            for (const game::BoardRecordCell& c : game::decodeBoardRecord(text, *g)) {
                EXPECT_TRUE(g->isOnBoard(c.row, c.col)) << text;
                EXPECT_TRUE(game::isColorType(c.colorType)) << text;
                // insert() reports false for a tag already in the set, so a cell decoded twice
                // fails here.
                EXPECT_TRUE(tags.insert(game::getTagFor(c.row, c.col)).second) << text;
            }
        }
        for (const game::ShapeCatalogue* cat :
             {&game::getSquareCatalogue(), &game::getHexCatalogue()}) {
            // Made afresh for each catalogue, because the same text may rightly fill the same slot
            // in both.
            std::set<int> slots;
            for (const game::TrayRecordPiece& p : game::decodeTrayRecord(text, *cat)) {
                EXPECT_TRUE(cat->isShapeType(p.shapeType)) << text;
                EXPECT_TRUE(game::isColorType(p.colorType)) << text;
                EXPECT_TRUE(slots.insert(p.slot).second) << text;
                EXPECT_TRUE(p.slot >= 0 && p.slot < 3) << text;
            }
        }
    }
}

} // namespace
