// The hex play scene: the shared scene with the hex tables.
#include "game/scene/GameHex.h"

#include "engine/scene/Scene.h"

// Supplies the hex rules and layout to the shared scene template and wraps the layer in a new
// scene under the shared game tag. The two burst methods forward to the base with a fixed line
// count of 1, so callers never pass one.
GameHex::GameHex() : BoardGameScene(game::getHexRules(), game::getHexSceneLayout()) {}

eng::RefPtr<GameHex> GameHex::create() {
    return eng::createAndInit<GameHex>();
}

eng::RefPtr<eng::Scene> GameHex::scene() {
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    eng::RefPtr<GameHex> layer = create();
    scene->addChild(layer, 0, game::kGameLayerTag);
    return scene;
}

void GameHex::doCrushEffectAt(eng::Vec2 position, int colorType, int distance, float baseDelay) {
    BoardGameScene::doCrushEffectAt(position, colorType, distance, baseDelay, 1);
}

void GameHex::doCrushEffect(eng::Vec2 position, int colorType) {
    BoardGameScene::doCrushEffect(position, colorType, 1);
}
