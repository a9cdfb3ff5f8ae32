// The two looks of the cell and piece views.
#include "game/views/BoardViewStyle.h"

#include "game/views/Sprite1010.h"
#include "game/views/SpriteHex.h"
#include "rules/BoardRules.h"
#include "services/FindUtils.h"

namespace game {
namespace {

constexpr int kNoTag = -1;

eng::RefPtr<BoardCellView> createSquareCell(int row, int col, int colorType) {
    return Sprite1010::create(row, col, colorType);
}

eng::RefPtr<BoardCellView> createHexCell(int row, int col, int colorType) {
    return SpriteHex::create(row, col, colorType);
}

} // namespace

const BoardViewStyle& getSquareViewStyle() {
    static const BoardViewStyle style = [] {
        BoardViewStyle s;
        s.cellSize = eng::Size(100, 100);
        s.spriteCentre = eng::Vec2(50, 50);
        s.getCellCentre = &FindUtils::getSprite1010Position;
        s.getBackground = &FindUtils::getBg1010;
        s.getShine = &FindUtils::getBg1010_Highlight;
        s.backgroundTag = kNoTag;
        s.shineTag = 10001;
        s.backgroundOpacity = 255;
        // Not fully lit: the square shine sits over an opaque background.
        s.shineOpacity = 216;
        s.getCellSprite = &FindUtils::getSprite1010;
        s.highlightOpacity = 128;
        s.rules = &getSquareRules();
        s.createCell = &createSquareCell;
        s.pitchX = 100;
        s.pitchY = 100;
        s.pieceExtraWidth = 0;
        s.pieceExtraHeight = 0;
        s.liftAboveTouch = 200;
        return s;
    }();
    return style;
}

const BoardViewStyle& getHexViewStyle() {
    static const BoardViewStyle style = [] {
        BoardViewStyle s;
        s.cellSize = eng::Size(115, 133);
        s.spriteCentre = eng::Vec2(57, 66);
        s.getCellCentre = &FindUtils::getHexPosition;
        s.getBackground = &FindUtils::getBgHex;
        s.getShine = &FindUtils::getBgHex_Hightlight;
        s.backgroundTag = 10001;
        s.shineTag = 10002;
        // The board's backdrop shows through the empty hex cells.
        s.backgroundOpacity = 192;
        s.shineOpacity = 255;
        s.getCellSprite = &FindUtils::getHex;
        s.highlightOpacity = 255;
        s.rules = &getHexRules();
        s.createCell = &createHexCell;
        // Neighbours in a row are one cell apart but two doubled columns, and rows interlock.
        s.pitchX = 115 * 0.5f;
        s.pitchY = 133 * 0.75f;
        s.pieceExtraWidth = 115;
        s.pieceExtraHeight = 133;
        s.liftAboveTouch = 133;
        return s;
    }();
    return style;
}

} // namespace game
