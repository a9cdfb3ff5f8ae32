// One empty board cell, shared by both boards: its background picture and the shine shown while
// a dragged piece would land on it.
#pragma once

#include "engine/scene/Layer.h"
#include "game/views/BoardViewStyle.h"

class BoardCellBackground : public eng::Layer {
public:
    // Builds the cell and puts it on the board cell's centre, in the board cell layer's space.
    bool initWithStyle(const game::BoardViewStyle& style, int row, int col);

    int getRow() const { return row; }
    int getCol() const { return column; }

    // Both at once, with no fade: the shine follows the finger frame by frame.
    void shineForMatch();
    void stopShine();

protected:
    BoardCellBackground() = default;

private:
    eng::Node* getShine() const;

    int column = 0;
    int row = 0;
    const game::BoardViewStyle* style = nullptr;
};
