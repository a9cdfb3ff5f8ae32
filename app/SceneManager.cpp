#include "app/SceneManager.h"

#include "app/GameIndex.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/scene/Scene.h"
#include "game/scene/BoardSceneLayout.h"
#include "game/scene/Game1010.h"
#include "game/scene/GameHex.h"
#include "rules/GameNames.h"

namespace {
constexpr float kPlaySceneFadeSeconds = 0.3f;

// The play layer's startGame runs right away, before the fade has shown anything, so the
// board is built by the time the scene becomes visible.
// The scene being left keeps running under the fade; a play scene's clear would go on saving
// its board and score over the game that replaces it (a restart mid-clear came back as the old
// score on the next launch). Its layer stops everything it had scheduled at once.
void stopLeavingLayer() {
    eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    if (eng::Node* layer = running ? running->getChildByTag(game::kGameLayerTag) : nullptr)
        layer->cleanup();
}

template <class Game> void startPlayScene(bool resume) {
    stopLeavingLayer();
    eng::RefPtr<eng::Scene> scene = Game::scene();
    eng::Director::getInstance()->replaceScene(
        eng::TransitionFade::create(kPlaySceneFadeSeconds, scene.get()).get());
    if (auto* game = dynamic_cast<Game*>(scene->getChildByTag(game::kGameLayerTag)))
        game->startGame(resume);
}
} // namespace

void SceneManager::showIndex() {
    auto* director = eng::Director::getInstance();
    stopLeavingLayer();
    eng::RefPtr<eng::Scene> menu = GameIndex::scene();
    if (director->getRunningScene())
        director->replaceScene(menu.get());
    else
        director->runWithScene(menu.get());
}

void SceneManager::startGame1010(bool resume) {
    startPlayScene<Game1010>(resume);
}

void SceneManager::startGameHex(bool resume) {
    startPlayScene<GameHex>(resume);
}

void SceneManager::restartGame(const std::string& gameName) {
    if (gameName == game::kGameName1010)
        startGame1010(false);
    else if (gameName == game::kGameNameHex)
        startGameHex(false);
}
