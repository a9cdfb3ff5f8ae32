// One draggable piece, shared by both boards: its coloured cells laid out small for the tray or
// spread to board pitch while dragged, its tray slot, and the grey look when it fits nowhere.
#pragma once

#include "engine/scene/Layer.h"
#include "game/views/BoardCellView.h"
#include "game/views/BoardViewStyle.h"
#include "rules/HexPosition.h"

#include <vector>

class BoardPiece : public eng::Layer {
public:
    // A piece of a catalogue entry. The type must be one of the board's catalogue; callers pass
    // catalogue types or types read back from a tray this program saved.
    bool initWithStyle(const game::BoardViewStyle& style, int shapeType, int colorType);

    int getShapeType() const { return shapeType; }
    int getColorType() const { return colorType; }
    void setPositionIndex(int index) { positionIndex = index; }
    int getPositionIndex() const { return positionIndex; }

    // The catalogue entry's cells, anchor first.
    std::vector<hexPosition> getSpritePositions() const;

    // Where the cell (row, col) of the shape sits inside the piece in the tray look, and in the
    // dragged look before the lift.
    eng::Vec2 getPositionDefault(int row, int col) const;
    eng::Vec2 getPositionSelected(int row, int col) const;

    // Picked up at a touch whose y, in the parent's space, is touchY: the cells spread to board
    // pitch and rise above the finger, lit. The scene centres the piece on the finger sideways.
    void onSelect(float touchY);
    // Back to the tray look.
    void onUnSelect();

    // A disabled piece is greyed but stays as pickable as any other.
    void setEnable(bool enabled);
    bool isEnable() const { return enabled; }

    // The cell views, in catalogue order (they are the piece's only children).
    std::vector<BoardCellView*> getCells() const;

protected:
    BoardPiece() = default;

    // The shared bodies of the twins' create functions.
    template <class Piece>
    static eng::RefPtr<Piece> createWithStyle(const game::BoardViewStyle& style, int shapeType,
                                              int colorType) {
        auto piece = eng::makeRef<Piece>();
        if (!piece->initWithStyle(style, shapeType, colorType)) {
            return nullptr;
        }
        return piece;
    }
    // One random draw over the board's whole catalogue.
    template <class Piece>
    static eng::RefPtr<Piece> createRandomWithStyle(const game::BoardViewStyle& style,
                                                    int colorType) {
        return createWithStyle<Piece>(style, drawShapeType(style), colorType);
    }
    template <class Piece>
    static eng::RefPtr<Piece> createSingleWithStyle(const game::BoardViewStyle& style,
                                                    int colorType) {
        return createWithStyle<Piece>(style, getSingleShapeType(style), colorType);
    }
    // The cells as the twin's own cell class, which its style's createCell makes.
    template <class Cell> std::vector<Cell*> getCellsAs() const {
        std::vector<Cell*> typed;
        for (BoardCellView* cell : getCells()) {
            typed.push_back(static_cast<Cell*>(cell));
        }
        return typed;
    }

private:
    static int drawShapeType(const game::BoardViewStyle& style);
    static int getSingleShapeType(const game::BoardViewStyle& style);

    int shapeType = 0;
    int positionIndex = 0;
    int colorType = 0;
    int largestColumn = 0;
    int largestRow = 0;
    float width = 0.0f;
    float height = 0.0f;
    bool enabled = true;
    const game::BoardViewStyle* style = nullptr;
};
