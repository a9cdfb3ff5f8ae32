// Encoding and tolerant decoding of the saved board and tray.
#include "rules/GameRecord.h"

#include "rules/HexPosition.h"
#include "rules/Tray.h"

#include <array>
#include <charconv>

namespace game {
namespace {

int parseInt(std::string_view piece) {
    // from_chars takes no '+', which the program never writes but a hand-edited record might.
    if (piece.size() > 1 && piece.front() == '+' && piece[1] != '-') {
        // A lone "+" and "+-5" keep their plus and so fail below; stripping it from "+-5" would
        // let the text pass as -5.
        piece.remove_prefix(1);
    }
    int value = 0;
    const char* end = piece.data() + piece.size();
    const auto [ptr, ec] = std::from_chars(piece.data(), end, value);
    // The whole piece has to be consumed: "12a" yields 12 but stops at the a, and " 7" fails at
    // the space because from_chars skips no blanks. A number too large for an int comes back as an
    // error in ec.
    if (ec != std::errc{} || ptr != end || value == kNotANumber) {
        return kNotANumber;
    }
    return value;
}

} // namespace

std::string encodeIntList(const std::vector<int>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += std::to_string(values[i]);
    }
    return text;
}

std::vector<int> decodeIntList(std::string_view text) {
    std::vector<int> values;
    std::size_t at = 0;
    // For "3,,4," the start moves 0, 2, 3, 5: it takes 3, finds nothing between the two commas,
    // takes 4, and stops because 5 is the text's length.
    while (at < text.size()) {
        const std::size_t comma = text.find(',', at);
        const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
        if (end > at) {
            values.push_back(parseInt(text.substr(at, end - at)));
        }
        // After the last piece this goes one past the text's length, which is why the loop tests
        // with less-than and not for equality.
        at = end + 1;
    }
    return values;
}

std::vector<int> makeBoardRecord(const std::vector<BoardRecordCell>& cells) {
    std::vector<int> values;
    values.reserve(cells.size() * 3);
    for (const BoardRecordCell& c : cells) {
        // The order of the three values is the stored format: decodeBoardRecord reads them back by
        // position, so both must change together.
        values.insert(values.end(), {c.row, c.col, c.colorType});
    }
    return values;
}

std::vector<int> makeTrayRecord(const std::vector<TrayRecordPiece>& pieces) {
    std::vector<int> values;
    values.reserve(pieces.size() * 3);
    for (const TrayRecordPiece& p : pieces) {
        values.insert(values.end(), {p.shapeType, p.colorType, p.slot});
    }
    return values;
}

std::vector<BoardRecordCell> decodeBoardRecord(const std::vector<int>& values,
                                               const BoardGeometry& geometry) {
    std::vector<BoardRecordCell> cells;
    std::array<bool, kTagLimit> seen{};
    // Adding to i, rather than subtracting 2 from the unsigned size, keeps lists of fewer than two
    // values from wrapping round. With 7 values the triples at 0 and 3 are read and the seventh
    // value is ignored.
    for (std::size_t i = 0; i + 2 < values.size(); i += 3) {
        const BoardRecordCell cell{values[i], values[i + 1], values[i + 2]};
        // This must come before the tag is computed: the row and column are arbitrary ints here,
        // and only on-board cells are sure to index inside seen. A triple rejected for its colour
        // does not claim its cell, so a later valid triple for it is still kept.
        if (!geometry.isOnBoard(cell.row, cell.col) || !isColorType(cell.colorType)) {
            continue;
        }
        bool& listed = seen[getTagFor(cell.row, cell.col)];
        if (!listed) {
            listed = true;
            cells.push_back(cell);
        }
    }
    return cells;
}

std::vector<TrayRecordPiece> decodeTrayRecord(const std::vector<int>& values,
                                              const ShapeCatalogue& catalogue) {
    std::vector<TrayRecordPiece> pieces;
    std::array<bool, kTraySlots> seen{};
    for (std::size_t i = 0; i + 2 < values.size(); i += 3) {
        const TrayRecordPiece piece{values[i], values[i + 1], values[i + 2]};
        // The slot's range is tested before seen is indexed with it, and the short-circuit order
        // is what keeps a slot such as -1 or 7 from reading outside the array.
        if (!catalogue.isShapeType(piece.shapeType) || !isColorType(piece.colorType) ||
            piece.slot < 0 || piece.slot >= kTraySlots || seen[piece.slot]) {
            continue;
        }
        seen[piece.slot] = true;
        pieces.push_back(piece);
    }
    return pieces;
}

} // namespace game
