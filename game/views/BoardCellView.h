// One coloured cell, shared by both boards: a cell of a tray piece and, once dropped, an
// occupied board cell, with the marks the line clear keeps on it.
#pragma once

#include "engine/scene/Layer.h"
#include "game/views/BoardViewStyle.h"

#include <vector>

class BoardCellView : public eng::Layer {
public:
    static constexpr int kColorSpriteTag = 10001;
    static constexpr int kHighlightTag = 10002;
    static constexpr int kDisabledTag = 10003;

    bool initWithStyle(const game::BoardViewStyle& style, int row, int col, int colorType);

    int getRow() const { return row; }
    int getCol() const { return column; }
    int getColorType() const { return colorType; }

    // Shows the colour sprite; the argument is not used.
    void setHex(int unused);

    // Fade the highlight overlay towards the board's highlight opacity or back to 0. Either one
    // restarts from the overlay's current opacity and takes only the share of the full 0.3 s
    // that is left, so a quick pick-up and drop never overshoots.
    void setHighlight();
    void setNormal();
    // The clear flash (in, out, in over 0.3 s, ending fully lit); returns its length in seconds.
    float setHighlightForCrush();

    // The grey overlay is shown exactly when the flag is false; the colour stays underneath.
    void setEnable(bool enabled);

    // The board cell this piece cell would cover if the piece were dropped now.
    void setMatchRow(int matchRowValue) { matchRow = matchRowValue; }
    void setMatchCol(int matchColValue) { matchColumn = matchColValue; }
    int getMatchRow() const { return matchRow; }
    int getMatchCol() const { return matchColumn; }

    // Set on cells of the piece just placed that lie on a clearing line; never cleared, because
    // the cell goes with its line.
    void setCrushStart() { crushStart = true; }
    bool isCrushStart() const { return crushStart; }

    // Distances along clearing lines to the nearest crush-start cell: each kept once, ascending.
    void addDistanceToShape(int distance);
    bool shouldCrush() const { return !distances.empty(); }
    std::vector<int> getDistanceToCrushSource() const { return distances; }

protected:
    BoardCellView() = default;

private:
    eng::Node* getHighlight() const;
    // Stops the overlay's fades and starts a fade to the target over the share of the full time
    // that the distance from the current opacity represents.
    void fadeHighlightTo(std::uint8_t target, double seconds);

    int column = 0;
    int row = 0;
    int matchColumn = 0;
    int matchRow = 0;
    int colorType = 0;
    bool crushStart = false;
    std::vector<int> distances;
    const game::BoardViewStyle* style = nullptr;
};
