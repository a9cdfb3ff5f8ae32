// Building an empty board cell and switching its shine.
#include "game/views/BoardCellBackground.h"

#include "game/views/ViewSprites.h"

namespace {

// Builds an empty cell as a layer holding two stacked sprites, the background and above it the
// shine, and switches the shine through its opacity alone. Initialisation must succeed before the
// shine is used, because it stores the style that supplies the shine's tag and opacity.
constexpr int kBackgroundZ = 200;
constexpr int kShineZ = 201;

} // namespace

bool BoardCellBackground::initWithStyle(const game::BoardViewStyle& viewStyle, int cellRow,
                                        int cellCol) {
    if (!eng::Layer::init()) {
        return false;
    }
    // Only the address is kept, so the style must outlive the cell; the two board styles are
    // function-local statics.
    style = &viewStyle;
    row = cellRow;
    column = cellCol;
    setContentSize(style->cellSize);
    setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);

    auto background = game::orEmptySprite(style->getBackground());
    background->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    background->setPosition(style->spriteCentre);
    background->setOpacity(style->backgroundOpacity);
    addChild(background, kBackgroundZ, style->backgroundTag);

    auto shine = game::orEmptySprite(style->getShine());
    shine->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    shine->setPosition(style->spriteCentre);
    shine->setOpacity(0);
    addChild(shine, kShineZ, style->shineTag);

    setPosition(style->getCellCentre(row, column));
    return true;
}

eng::Node* BoardCellBackground::getShine() const {
    // The tag depends on the board: 10001 is the shine of a square cell but the background of a
    // hex cell.
    return getChildByTag(style->shineTag);
}

void BoardCellBackground::shineForMatch() {
    getShine()->setOpacity(style->shineOpacity);
}

void BoardCellBackground::stopShine() {
    getShine()->setOpacity(0);
}
