// The saved board and tray records: their text encoding and their triples.
#pragma once

#include "rules/BoardGeometry.h"
#include "rules/ShapeCatalogue.h"

#include <climits>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A list of ints is stored as decimal values joined by single commas ("2,0,1,2,2,2"); the empty
// list is the empty text.
std::string encodeIntList(const std::vector<int>& values);

// What decodeIntList gives for a piece of text that is not a decimal int (letters, a number too
// big for an int). No field of either record accepts it, so the triple holding it is dropped.
inline constexpr int kNotANumber = INT_MIN;

// Splits at commas the way the stored lists have always been read: a run of commas counts as
// one and commas at either end give nothing, so "3,,4," is 3, 4. Each piece must be a whole
// decimal int with an optional sign; anything else reads as kNotANumber rather than as the 0 a
// plain atoi would make of it, which could otherwise turn garbage into a valid cell.
std::vector<int> decodeIntList(std::string_view text);

struct BoardRecordCell {
    int row = 0;
    int col = 0;
    int colorType = 0;

    friend bool operator==(const BoardRecordCell&, const BoardRecordCell&) = default;
};

struct TrayRecordPiece {
    int shapeType = 0;
    int colorType = 0;
    int slot = 0;

    friend bool operator==(const TrayRecordPiece&, const TrayRecordPiece&) = default;
};

// The values of a board record: row, col, colour type per cell, in the order given (the board
// piece layer's child order, cells being cleared already left out by the caller).
std::vector<int> makeBoardRecord(const std::vector<BoardRecordCell>& cells);
// The values of a tray record: shape type, colour type, slot per piece, in slot order.
std::vector<int> makeTrayRecord(const std::vector<TrayRecordPiece>& pieces);

// The program only writes complete, valid triples, but a record may come from elsewhere. Decoding
// keeps every valid triple and drops the rest: an incomplete last triple, cells off the board,
// colour types outside 1-6, non-numbers, and a cell listed again after its first triple.
std::vector<BoardRecordCell> decodeBoardRecord(const std::vector<int>& values,
                                               const BoardGeometry& geometry);
// Likewise for the tray: shape types outside the catalogue, colour types outside 1-6, slots
// outside 0-2 and a slot listed again after its first triple are dropped.
std::vector<TrayRecordPiece> decodeTrayRecord(const std::vector<int>& values,
                                              const ShapeCatalogue& catalogue);

inline std::vector<BoardRecordCell> decodeBoardRecord(std::string_view text,
                                                      const BoardGeometry& geometry) {
    return decodeBoardRecord(decodeIntList(text), geometry);
}
inline std::vector<TrayRecordPiece> decodeTrayRecord(std::string_view text,
                                                     const ShapeCatalogue& catalogue) {
    return decodeTrayRecord(decodeIntList(text), catalogue);
}

} // namespace game
