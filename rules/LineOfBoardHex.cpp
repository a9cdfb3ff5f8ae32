// The hex line factory over the shared line walk.
#include "rules/LineOfBoardHex.h"

LineOfBoardHex::LineOfBoardHex(hexPosition start, LineDirectionHex dir)
    : game::BoardLine(game::getHexGeometry(), start, dir) {}

std::unique_ptr<LineOfBoardHex> LineOfBoardHex::create(hexPosition start, LineDirectionHex dir) {
    return std::make_unique<LineOfBoardHex>(start, dir);
}
