// The square play scene: the shared scene with the square tables.
#include "game/scene/Game1010.h"

#include "engine/scene/Scene.h"

Game1010::Game1010() : BoardGameScene(game::getSquareRules(), game::getSquareSceneLayout()) {}

eng::RefPtr<Game1010> Game1010::create() {
    return eng::createAndInit<Game1010>();
}

eng::RefPtr<eng::Scene> Game1010::scene() {
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    eng::RefPtr<Game1010> layer = create();
    scene->addChild(layer, 0, game::kGameLayerTag);
    return scene;
}
