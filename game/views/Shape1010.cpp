// A draggable piece of the square board.
#include "game/views/Shape1010.h"

// Fixes the shared piece templates to this class and the square board's view style, so the three
// factories differ only in how the shape is picked.
eng::RefPtr<Shape1010> Shape1010::createShape(int shapeType, int colorType) {
    return createWithStyle<Shape1010>(game::getSquareViewStyle(), shapeType, colorType);
}

eng::RefPtr<Shape1010> Shape1010::createRandom(int colorType) {
    return createRandomWithStyle<Shape1010>(game::getSquareViewStyle(), colorType);
}

eng::RefPtr<Shape1010> Shape1010::createSingle(int colorType) {
    return createSingleWithStyle<Shape1010>(game::getSquareViewStyle(), colorType);
}
