// The square-board play scene: a 10 x 10 board, its tray of three pieces and its header.
#pragma once

#include "engine/base/Ref.h"
#include "game/scene/BoardGameScene.h"

namespace eng {
class Scene;
}

class Game1010 : public game::BoardGameScene<game::SquareViews> {
public:
    // A scene holding a new Game1010 as its child with tag 1, where the scene switcher and the
    // host's reward callback look for the running game.
    static eng::RefPtr<eng::Scene> scene();
    static eng::RefPtr<Game1010> create();

    Game1010();
};
