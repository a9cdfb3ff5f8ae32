// The square line factory over the shared line walk.
#include "rules/LineOfBoard1010.h"

LineOfBoard1010::LineOfBoard1010(hexPosition start, LineDirection dir)
    : game::BoardLine(game::getSquareGeometry(), start, dir) {}

std::unique_ptr<LineOfBoard1010> LineOfBoard1010::create(hexPosition start, LineDirection dir) {
    return std::make_unique<LineOfBoard1010>(start, dir);
}
