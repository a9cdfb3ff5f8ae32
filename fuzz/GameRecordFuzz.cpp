// Fuzzes the saved board and tray records: any text decodes to triples the game can build
// (cells on the board, each once; colours 1-6; shapes in the catalogue; slots 0-2, each once),
// and a decoded record written back and read again is the same record.
#include "rules/GameRecord.h"

#include "rules/HexPosition.h"
#include "rules/Tray.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

void check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

bool isListedCell(const game::BoardGeometry& geometry, int row, int col) {
    for (const hexPosition& c : geometry.cells) {
        if (c.row == row && c.col == col) {
            return true;
        }
    }
    return false;
}

void checkBoard(std::string_view text, const game::BoardGeometry& geometry) {
    const std::vector<game::BoardRecordCell> cells = game::decodeBoardRecord(text, geometry);
    check(cells.size() <= geometry.cells.size());
    std::array<bool, game::kTagLimit> seen{};
    for (const game::BoardRecordCell& c : cells) {
        check(geometry.isOnBoard(c.row, c.col) && isListedCell(geometry, c.row, c.col));
        check(game::isColorType(c.colorType));
        const int tag = game::getTagFor(c.row, c.col);
        check(tag >= 0 && tag < game::kTagLimit && !seen[tag]);
        seen[tag] = true;
    }
    const std::string written = game::encodeIntList(game::makeBoardRecord(cells));
    check(game::decodeBoardRecord(written, geometry) == cells);
}

void checkTray(std::string_view text, const game::ShapeCatalogue& catalogue) {
    const std::vector<game::TrayRecordPiece> pieces = game::decodeTrayRecord(text, catalogue);
    check(pieces.size() <= std::size_t(game::kTraySlots));
    std::array<bool, game::kTraySlots> seen{};
    for (const game::TrayRecordPiece& p : pieces) {
        check(catalogue.isShapeType(p.shapeType) && !catalogue.getCells(p.shapeType).empty());
        check(game::isColorType(p.colorType));
        check(p.slot >= 0 && p.slot < game::kTraySlots && !seen[std::size_t(p.slot)]);
        seen[std::size_t(p.slot)] = true;
    }
    const std::string written = game::encodeIntList(game::makeTrayRecord(pieces));
    check(game::decodeTrayRecord(written, catalogue) == pieces);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // The list itself: never more values than pieces between commas, and writing it back keeps
    // every value, a non-number included (it is written as a number that reads as one again).
    const std::vector<int> values = game::decodeIntList(text);
    check(values.size() <= text.size() / 2 + 1);
    check(game::decodeIntList(game::encodeIntList(values)) == values);

    checkBoard(text, game::getSquareGeometry());
    checkBoard(text, game::getHexGeometry());
    checkTray(text, game::getSquareCatalogue());
    checkTray(text, game::getHexCatalogue());
    return 0;
}
