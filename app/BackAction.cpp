#include "app/BackAction.h"

#include "app/SceneManager.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/Game1010.h"
#include "game/GameHex.h"

namespace {
constexpr int kPlayLayerTag = 1;
} // namespace

bool BackAction::onBackKey() {
    auto* director = eng::Director::getInstance();
    // A key pressed while a scene comes in, or before a switch already asked for has taken
    // place, is swallowed: the player is already on the way somewhere.
    if (director->isInTransition() || director->isSceneSwitchPending())
        return true;
    eng::Scene* running = director->getRunningScene();
    eng::Node* layer = running ? running->getChildByTag(kPlayLayerTag) : nullptr;
    if (dynamic_cast<Game1010*>(layer) || dynamic_cast<GameHex*>(layer)) {
        SceneManager::showIndex();
        return true;
    }
    return false;
}
