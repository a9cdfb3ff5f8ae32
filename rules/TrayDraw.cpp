// Distinct-colour draws for the tray, shared by both boards.
#include "rules/TrayDraw.h"

#include "rules/Fit.h"
#include "rules/RandomRange.h"

#include <algorithm>

namespace game {
namespace {

// Draws colours and shapes for the tray and returns them as a list of slot draws, leaving the
// caller's tray untouched until placeDraws applies them. Each drawing function keeps its own list
// of used colours, which drawDistinctColor checks and extends, so colours stay distinct within one
// batch.
bool isInUse(const std::vector<int>& inUse, int color) {
    return std::find(inUse.begin(), inUse.end(), color) != inUse.end();
}

std::vector<SlotDraw> drawWholeTray(const BoardRules& rules) {
    std::vector<int> inUse;
    std::vector<SlotDraw> draws;
    for (int slot = 0; slot < kTraySlots; ++slot) {
        const int color = drawDistinctColor(inUse);
        // The colour is drawn in its own statement because braces evaluate from left to right;
        // drawing it inside them would put the shape first and change what a seed produces.
        draws.push_back({slot, {drawShapeType(rules), color}});
    }
    return draws;
}

} // namespace

int drawDistinctColor(std::vector<int>& inUse) {
    int color = randomInRange(kFirstColorType, kLastColorType);
    while (isInUse(inUse, color)) {
        color = randomInRange(kFirstColorType, kLastColorType);
    }
    inUse.push_back(color);
    return color;
}

int drawShapeType(const BoardRules& rules) {
    return randomInRange(0, rules.catalogue->getCount() - 1);
}

std::vector<SlotDraw> drawRefill(const BoardRules& rules, const Tray& tray) {
    std::vector<SlotDraw> draws;
    // With a threshold of 3, a tray still holding one piece has two empty slots and gets nothing.
    if (getEmptySlotCount(tray) < rules.refillWhenEmptySlots) {
        return draws;
    }
    std::vector<int> inUse;
    if (rules.refillAvoidsTrayColours) {
        inUse = getTrayColors(tray);
    }
    for (int slot = 0; slot < kTraySlots; ++slot) {
        if (tray[slot]) {
            continue;
        }
        const int color = drawDistinctColor(inUse);
        draws.push_back({slot, {drawShapeType(rules), color}});
    }
    return draws;
}

void placeDraws(Tray& tray, const std::vector<SlotDraw>& draws) {
    for (const SlotDraw& draw : draws) {
        if (draw.slot >= 0 && draw.slot < kTraySlots) {
            tray[draw.slot] = draw.piece;
        }
    }
}

std::vector<SlotDraw> drawRandomRefresh(const BoardRules& rules, const Board& board) {
    for (;;) {
        std::vector<SlotDraw> draws = drawWholeTray(rules);
        Tray tray;
        placeDraws(tray, draws);
        // The loop can end on a board with an empty cell because both catalogues contain a
        // single-cell shape, which fits there. Each retry uses up further random numbers.
        if (!board.hasEmptyCell() || checkTrayFits(board, *rules.catalogue, tray).anyFits) {
            return draws;
        }
    }
}

std::vector<SlotDraw> drawSingleRefresh(const BoardRules& rules) {
    std::vector<int> inUse;
    std::vector<SlotDraw> draws;
    for (int slot = 0; slot < kTraySlots; ++slot) {
        draws.push_back({slot, {rules.singleShapeType, drawDistinctColor(inUse)}});
    }
    return draws;
}

} // namespace game
