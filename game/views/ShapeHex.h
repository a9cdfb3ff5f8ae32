// A draggable piece of the hex board.
#pragma once

#include "game/views/BoardPiece.h"
#include "game/views/SpriteHex.h"

#include <vector>

class ShapeHex : public BoardPiece {
public:
    static eng::RefPtr<ShapeHex> createShape(int shapeType, int colorType);
    // The shape type is one random draw over the whole catalogue.
    static eng::RefPtr<ShapeHex> createRandom(int colorType);
    // The one-cell shape (the revive piece).
    static eng::RefPtr<ShapeHex> createSingle(int colorType);

    std::vector<SpriteHex*> getSprites() const { return getCellsAs<SpriteHex>(); }

    ShapeHex() = default;
};
