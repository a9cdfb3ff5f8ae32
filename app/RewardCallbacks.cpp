#include "app/RewardCallbacks.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/scene/BoardSceneLayout.h"
#include "game/scene/Game1010.h"
#include "game/scene/GameHex.h"

namespace {
// Calls `f` with the running play scene, whichever board it is. On the menu nothing is called,
// and during a fade neither: the running scene is then the transition itself, which has no
// play layer.
template <class F> void withRunningPlayScene(F&& f) {
    eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    eng::Node* layer = running ? running->getChildByTag(game::kGameLayerTag) : nullptr;
    if (auto* square = dynamic_cast<Game1010*>(layer))
        f(*square);
    else if (auto* hex = dynamic_cast<GameHex*>(layer))
        f(*hex);
}
} // namespace

void SendInformation(const char*) {}

void RewardVideoLoadReady(const char*) {}

void RewardVideoWatchComplete(const char*) {
    withRunningPlayScene([](auto& scene) { scene.onRewardedVideoWatchedAndroid(); });
}

void RewardVideoClosed(const char*) {
    // The video screen has gone: the open offer may ask for another video if this one earned
    // nothing. A reward that comes after this is still taken.
    withRunningPlayScene([](auto& scene) { scene.onRewardedVideoClosed(); });
}
