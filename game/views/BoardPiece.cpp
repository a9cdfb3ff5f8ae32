// Building a piece from its catalogue entry and moving its cells between the tray and drag looks.
#include "game/views/BoardPiece.h"

#include "engine/actions/ActionInterval.h"
#include "rules/BoardRules.h"
#include "rules/TrayDraw.h"

#include <algorithm>

namespace {

// Offsets from the shape's middle, so that a piece is centred on its content box whatever its
// extent.
eng::Vec2 spreadCell(float width, float height, float dx, float dy) {
    return eng::Vec2(width / 2 + dx, height / 2 + dy);
}

} // namespace

bool BoardPiece::initWithStyle(const game::BoardViewStyle& viewStyle, int pieceShapeType,
                               int pieceColorType) {
    if (!eng::Layer::init()) {
        return false;
    }
    style = &viewStyle;
    shapeType = pieceShapeType;
    colorType = pieceColorType;
    setCascadeOpacityEnabled(true);

    const game::ShapeCells cells = style->rules->catalogue->getCells(shapeType);
    // These extents, and the width and height derived from them, must be set before the cells are
    // placed below, because getPositionDefault reads all four.
    for (const hexPosition& cell : cells) {
        largestColumn = std::max(largestColumn, cell.col);
        largestRow = std::max(largestRow, cell.row);
    }
    // A square piece three columns wide has a largest column of 2 and gets (2 * 100 + 0) * 0.6 =
    // 120. A single hex cell gets 115 * 0.6 = 69 from the extra width alone.
    width = (largestColumn * style->pitchX + style->pieceExtraWidth) * game::kTrayCellScale;
    height = (largestRow * style->pitchY + style->pieceExtraHeight) * game::kTrayCellScale;
    setContentSize(eng::Size(width, height));
    setAnchorPoint(eng::Vec2(0.5f, 0.0f));

    for (const hexPosition& cell : cells) {
        eng::RefPtr<BoardCellView> view = style->createCell(cell.row, cell.col, colorType);
        view->setHex(1);
        view->setScale(game::kTrayCellScale);
        view->setPosition(getPositionDefault(cell.row, cell.col));
        addChild(view);
    }
    return true;
}

// The rules are read here and not in the header's templates, because the style header only
// forward-declares BoardRules.
int BoardPiece::drawShapeType(const game::BoardViewStyle& style) {
    return game::drawShapeType(*style.rules);
}

int BoardPiece::getSingleShapeType(const game::BoardViewStyle& style) {
    return style.rules->singleShapeType;
}

std::vector<hexPosition> BoardPiece::getSpritePositions() const {
    const game::ShapeCells cells = style->rules->catalogue->getCells(shapeType);
    return std::vector<hexPosition>(cells.begin(), cells.end());
}

eng::Vec2 BoardPiece::getPositionDefault(int cellRow, int cellCol) const {
    // Dividing by 2.0f keeps the half step of even-sized shapes. Two square columns have a largest
    // column of 1, so they land at -30 and 30 around the middle; integer division would give 0 and
    // 60.
    const float dx = (cellCol - largestColumn / 2.0f) * style->pitchX * game::kTrayCellScale;
    const float dy = (cellRow - largestRow / 2.0f) * style->pitchY * game::kTrayCellScale;
    return spreadCell(width, height, dx, dy);
}

eng::Vec2 BoardPiece::getPositionSelected(int cellRow, int cellCol) const {
    // Full board pitch, but still around the middle of the tray-sized box, so the cells spread
    // beyond the content size. Three square columns sit at -100, 0 and 100 from the middle, where
    // the tray look has -60, 0 and 60.
    const float dx = (cellCol - largestColumn / 2.0f) * style->pitchX;
    const float dy = (cellRow - largestRow / 2.0f) * style->pitchY;
    return spreadCell(width, height, dx, dy);
}

void BoardPiece::onSelect(float touchY) {
    // Subtracting the piece's own y turns a height in the parent's space into an offset inside the
    // piece, because the cells move and the piece keeps its y here. For a square piece 120 high at
    // y 100, touched at 300, the lift is 300 + 200 + 60 - 100 = 460.
    const float lift =
        touchY + style->liftAboveTouch + getContentSize().height / 2 - getPositionY();
    const float seconds = static_cast<float>(game::kPieceMoveSeconds);
    for (BoardCellView* cell : getCells()) {
        // Ends a return to the tray that may still be running, which would otherwise pull the cell
        // towards a second target. The highlight fade runs on the overlay child, so this call does
        // not stop it.
        cell->stopAllActions();
        cell->setHighlight();
        const eng::Vec2 target =
            getPositionSelected(cell->getRow(), cell->getCol()) + eng::Vec2(0.0f, lift);
        cell->runAction(eng::Spawn::create(eng::ScaleTo::create(seconds, game::kSelectedCellScale),
                                           eng::MoveTo::create(seconds, target)));
    }
}

void BoardPiece::onUnSelect() {
    const float seconds = static_cast<float>(game::kPieceMoveSeconds);
    for (BoardCellView* cell : getCells()) {
        cell->stopAllActions();
        cell->setNormal();
        // Scale and move start from wherever the cell is now, so a drop during the pick-up
        // animation turns back without a jump.
        cell->runAction(eng::Spawn::create(
            eng::ScaleTo::create(seconds, game::kTrayCellScale),
            eng::MoveTo::create(seconds, getPositionDefault(cell->getRow(), cell->getCol()))));
    }
}

void BoardPiece::setEnable(bool flag) {
    enabled = flag;
    for (BoardCellView* cell : getCells()) {
        cell->setEnable(flag);
    }
}

std::vector<BoardCellView*> BoardPiece::getCells() const {
    // The pointers do not own the cells: they hold only as long as the piece, or someone else,
    // keeps a reference to them.
    std::vector<BoardCellView*> cells;
    cells.reserve(getChildrenCount());
    for (const eng::RefPtr<eng::Node>& child : getChildren()) {
        if (auto* cell = dynamic_cast<BoardCellView*>(child.get())) {
            cells.push_back(cell);
        }
    }
    return cells;
}
