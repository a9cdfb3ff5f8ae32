// The random draws that bring pieces into the tray: refills after a drop and both refreshes.
#pragma once

#include "rules/Board.h"
#include "rules/BoardRules.h"
#include "rules/Tray.h"

#include <vector>

namespace game {

// Every draw goes through Utils::randRange, in the order the scene would make them if it drew
// while creating the pieces: for each slot filled, in slot order, first its colour (redrawn
// while it is in use), then its shape. With a fixed seed a game is therefore a function of the
// seed and the player's moves alone, provided the scene creates the pieces these functions
// return instead of drawing again.

struct SlotDraw {
    int slot = 0;
    TrayPiece piece;

    friend bool operator==(const SlotDraw&, const SlotDraw&) = default;
};

// A colour type 1-6 not in `inUse`, which it is then appended to. At most five colours may be in
// use (three slots never need more).
int drawDistinctColor(std::vector<int>& inUse);

// A shape type over the whole catalogue.
int drawShapeType(const BoardRules& rules);

// The pieces the refill adds to `tray`. Square: three new pieces, only when all three slots are
// empty, colours distinct among themselves. Hex: a piece in every empty slot, with colours
// distinct from each other and from the pieces still in the tray. Nothing when the rules'
// condition is not met.
std::vector<SlotDraw> drawRefill(const BoardRules& rules, const Tray& tray);

// Applies draws to a tray.
void placeDraws(Tray& tray, const std::vector<SlotDraw>& draws);

// The random refresh: a whole new tray of three distinct colours, drawn again until some piece
// fits on `board`. Only a board with no empty cell can make every draw fail; then the first
// draw is returned instead of drawing forever.
std::vector<SlotDraw> drawRandomRefresh(const BoardRules& rules, const Board& board);

// The revive: three single cells (the rules' single shape type) of three distinct colours; only
// colours are drawn.
std::vector<SlotDraw> drawSingleRefresh(const BoardRules& rules);

} // namespace game
