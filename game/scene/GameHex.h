// The hex-board play scene: a 61-cell hexagonal board, its tray of three pieces and its header.
#pragma once

#include "engine/base/Ref.h"
#include "game/scene/BoardGameScene.h"

namespace eng {
class Scene;
}

class GameHex : public game::BoardGameScene<game::HexViews> {
public:
    // A scene holding a new GameHex as its child with tag 1, like the square scene.
    static eng::RefPtr<eng::Scene> scene();
    static eng::RefPtr<GameHex> create();

    GameHex();

    // Hex bursts are worth the same whatever the number of lines, so they take no line count.
    using BoardGameScene::doCrushEffect;
    using BoardGameScene::doCrushEffectAt;
    void doCrushEffectAt(eng::Vec2 position, int colorType, int distance, float baseDelay);
    void doCrushEffect(eng::Vec2 position, int colorType);
};
