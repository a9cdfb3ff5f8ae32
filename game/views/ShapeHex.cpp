// A draggable piece of the hex board.
#include "game/views/ShapeHex.h"

// Fixes the shared piece templates to this class and the hex board's view style; shape and colour
// types are passed on unchecked.
eng::RefPtr<ShapeHex> ShapeHex::createShape(int shapeType, int colorType) {
    return createWithStyle<ShapeHex>(game::getHexViewStyle(), shapeType, colorType);
}

eng::RefPtr<ShapeHex> ShapeHex::createRandom(int colorType) {
    return createRandomWithStyle<ShapeHex>(game::getHexViewStyle(), colorType);
}

eng::RefPtr<ShapeHex> ShapeHex::createSingle(int colorType) {
    return createSingleWithStyle<ShapeHex>(game::getHexViewStyle(), colorType);
}
