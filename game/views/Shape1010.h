// A draggable piece of the square board.
#pragma once

#include "game/views/BoardPiece.h"
#include "game/views/Sprite1010.h"

#include <vector>

class Shape1010 : public BoardPiece {
public:
    static eng::RefPtr<Shape1010> createShape(int shapeType, int colorType);
    // The shape type is one random draw over the whole catalogue.
    static eng::RefPtr<Shape1010> createRandom(int colorType);
    // The one-cell shape (the revive piece).
    static eng::RefPtr<Shape1010> createSingle(int colorType);

    std::vector<Sprite1010*> getSprites() const { return getCellsAs<Sprite1010>(); }

    Shape1010() = default;
};
