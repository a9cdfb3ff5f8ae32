// The view classes each play scene is built from: its board cell, coloured cell and piece.
#pragma once

#include "game/views/Bg1010.h"
#include "game/views/BgHex.h"
#include "game/views/Shape1010.h"
#include "game/views/ShapeHex.h"
#include "game/views/Sprite1010.h"
#include "game/views/SpriteHex.h"

namespace game {

// The two sets share every method name the scene calls, so the one scene template works on
// either; only their sizes, pitches and lifts differ, and those live in the views themselves.
struct SquareViews {
    using Bg = Bg1010;
    using Cell = Sprite1010;
    using Piece = Shape1010;
};

struct HexViews {
    using Bg = BgHex;
    using Cell = SpriteHex;
    using Piece = ShapeHex;
};

} // namespace game
