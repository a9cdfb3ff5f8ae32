// Building a coloured cell, its fades and the clear bookkeeping.
#include "game/views/BoardCellView.h"

#include "engine/actions/ActionInterval.h"
#include "game/views/ViewSprites.h"
#include "rules/BoardRules.h"

#include <algorithm>

namespace {

// Builds a coloured cell from three stacked sprites, the colour, an additive highlight and a grey
// overlay, which later calls find again by tag. The highlight's opacity is the state shared by the
// pick-up fade, the drop fade and the clear flash, and each stops the running one before starting
// its own. The distance list is separate bookkeeping: one entry is enough to mark the cell for
// clearing.
constexpr int kColorSpriteZ = 200;
constexpr int kHighlightZ = 201;
constexpr int kDisabledZ = 202;

} // namespace

bool BoardCellView::initWithStyle(const game::BoardViewStyle& viewStyle, int cellRow, int cellCol,
                                  int cellColorType) {
    if (!eng::Layer::init()) {
        return false;
    }
    style = &viewStyle;
    column = cellCol;
    row = cellRow;
    // The match starts as the cell's own coordinates and stays so until setMatchCol and
    // setMatchRow replace it.
    matchColumn = cellCol;
    matchRow = cellRow;
    colorType = cellColorType;
    setContentSize(style->cellSize);
    setCascadeOpacityEnabled(true);
    setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);

    auto colorSprite = game::orEmptySprite(style->getCellSprite(colorType));
    colorSprite->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    colorSprite->setPosition(style->spriteCentre);
    addChild(colorSprite, kColorSpriteZ, kColorSpriteTag);

    // The overlay is the same frame drawn additively, so lighting it brightens the cell's own
    // colours instead of laying a flat white over them.
    auto highlight =
        game::orEmptySprite(eng::Sprite::createWithSpriteFrame(colorSprite->getSpriteFrame()));
    // The sprite frame carries only the picture, so the scale and rotation of the colour sprite
    // are copied too; otherwise the overlay could be misaligned with what it brightens.
    highlight->setScale(colorSprite->getScaleX(), colorSprite->getScaleY());
    highlight->setRotation(colorSprite->getRotation());
    highlight->setAnchorPoint(colorSprite->getAnchorPoint());
    highlight->setPosition(colorSprite->getPosition());
    highlight->setBlendMode(eng::BlendMode::Additive);
    highlight->setOpacity(0);
    addChild(highlight, kHighlightZ, kHighlightTag);

    auto disabled = game::orEmptySprite(style->getCellSprite(colorType));
    disabled->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    disabled->setPosition(style->spriteCentre);
    disabled->setColor(eng::Color3B(game::kDisabledTint, game::kDisabledTint, game::kDisabledTint));
    // Drawn above both the colour and the highlight, so while it is visible it covers a lit
    // highlight as well.
    disabled->setVisible(false);
    addChild(disabled, kDisabledZ, kDisabledTag);
    return true;
}

void BoardCellView::setHex(int) {
    getChildByTag(kColorSpriteTag)->setVisible(true);
}

eng::Node* BoardCellView::getHighlight() const {
    return getChildByTag(kHighlightTag);
}

void BoardCellView::fadeHighlightTo(std::uint8_t target, double seconds) {
    eng::Node* highlight = getHighlight();
    // An earlier fade left running would keep writing the same opacity and fight the new one.
    highlight->stopAllActions();
    // A negative time (a square cell lit past 128 by the clear flash) fades at once.
    highlight->runAction(eng::FadeTo::create(static_cast<float>(seconds), target));
}

void BoardCellView::setHighlight() {
    const double full = style->highlightOpacity;
    const double current = getHighlight()->getOpacity();
    // For a square cell with full at 128 and the overlay at 32, the fade takes (128 - 32) * 0.3 /
    // 128 = 0.225 s.
    fadeHighlightTo(style->highlightOpacity, (full - current) * game::kHighlightFadeSeconds / full);
}

void BoardCellView::setNormal() {
    const double full = style->highlightOpacity;
    const double current = getHighlight()->getOpacity();
    // The time shrinks with the opacity still to lose: a square overlay at 64 needs 64 * 0.3 / 128
    // = 0.15 s, and one already at 0 needs none.
    fadeHighlightTo(0, current * game::kHighlightFadeSeconds / full);
}

float BoardCellView::setHighlightForCrush() {
    eng::Node* highlight = getHighlight();
    highlight->stopAllActions();
    const float part = static_cast<float>(game::kClearFlashSeconds / 3);
    // FadeIn runs to 255 whatever the style says, so a square cell ends the flash above its usual
    // highlight of 128.
    highlight->runAction(eng::Sequence::create(
        eng::FadeIn::create(part), eng::FadeOut::create(part), eng::FadeIn::create(part)));
    return static_cast<float>(game::kClearFlashSeconds);
}

void BoardCellView::setEnable(bool enabled) {
    getChildByTag(kDisabledTag)->setVisible(!enabled);
}

void BoardCellView::addDistanceToShape(int distance) {
    // The list stays sorted, so the first entry not below the new distance is either its duplicate
    // or its insertion point. With 1 and 3 stored, 2 goes in before 3, while a second 3 is
    // dropped. The end check has to come first, since the end iterator must not be read.
    const auto at = std::lower_bound(distances.begin(), distances.end(), distance);
    if (at == distances.end() || *at != distance) {
        distances.insert(at, distance);
    }
}
