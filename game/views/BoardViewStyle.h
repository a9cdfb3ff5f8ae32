// The sizes, pitches, opacities and pictures that make the shared cell and piece views look
// like the square board or like the hex board.
#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Sprite.h"

#include <cstdint>

class BoardCellView;

namespace game {

struct BoardRules;

// One of these per board kind; the views read it instead of asking which board they are on.
struct BoardViewStyle {
    // The box of one cell (board background and coloured cell alike) and where its pictures are
    // centred inside it. The hex centre is (57, 66), not the exact middle of 115 x 133: the art
    // was drawn against those whole units.
    eng::Size cellSize;
    eng::Vec2 spriteCentre;

    // Board cell backgrounds.
    eng::Vec2 (*getCellCentre)(int row, int col) = nullptr;
    eng::RefPtr<eng::Sprite> (*getBackground)() = nullptr;
    eng::RefPtr<eng::Sprite> (*getShine)() = nullptr;
    int backgroundTag = -1;
    int shineTag = -1;
    std::uint8_t backgroundOpacity = 255;
    std::uint8_t shineOpacity = 255;

    // Coloured cells. The highlight overlay fades towards this opacity, and both of its fades
    // take a time proportional to the distance left, full range 0.3 s.
    eng::RefPtr<eng::Sprite> (*getCellSprite)(int colorType) = nullptr;
    std::uint8_t highlightOpacity = 255;

    // Pieces.
    const BoardRules* rules = nullptr; // catalogue, single-cell type, random shape draw
    eng::RefPtr<BoardCellView> (*createCell)(int row, int col, int colorType) = nullptr;
    // Board pitch of one column step and of one row step.
    float pitchX = 0.0f;
    float pitchY = 0.0f;
    // What a piece's size adds to its pitches: nothing for square pieces (a one-cell piece is
    // 0 x 0), a whole cell box for hex pieces.
    float pieceExtraWidth = 0.0f;
    float pieceExtraHeight = 0.0f;
    // A lifted piece's middle row sits this far above the finger, plus half the piece's height.
    float liftAboveTouch = 0.0f;
};

const BoardViewStyle& getSquareViewStyle();
const BoardViewStyle& getHexViewStyle();

// Shared by both boards.
inline constexpr float kTrayCellScale = 0.6f;      // tray look: cells and pitches scaled down
inline constexpr float kSelectedCellScale = 0.85f; // a lifted piece's cells
inline constexpr double kHighlightFadeSeconds = 0.3;
inline constexpr std::uint8_t kDisabledTint = 153; // grey of the disabled overlay, each channel

} // namespace game
