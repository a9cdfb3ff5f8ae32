#include "app/RewardCallbacks.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/scene/Game1010.h"
#include "game/scene/GameHex.h"

namespace {
constexpr int kPlayLayerTag = 1;

eng::Node* findRunningPlayLayer() {
    eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    return running ? running->getChildByTag(kPlayLayerTag) : nullptr;
}
} // namespace

void SendInformation(const char*) {}

void RewardVideoLoadReady(const char*) {}

void RewardVideoWatchComplete(const char*) {
    // During a fade the running scene is the transition itself, which has no play layer, so a
    // reward arriving then is dropped like one arriving on the menu.
    eng::Node* layer = findRunningPlayLayer();
    if (!layer)
        return;
    if (auto* square = dynamic_cast<Game1010*>(layer)) {
        square->onRewardedVideoWatchedAndroid();
        return;
    }
    if (auto* hex = dynamic_cast<GameHex*>(layer))
        hex->onRewardedVideoWatchedAndroid();
}

void RewardVideoClosed(const char*) {
    // The video screen has gone: the open offer may ask for another video if this one earned
    // nothing. A reward that comes after this is still taken.
    eng::Node* layer = findRunningPlayLayer();
    if (auto* square = dynamic_cast<Game1010*>(layer)) {
        square->onRewardedVideoClosed();
        return;
    }
    if (auto* hex = dynamic_cast<GameHex*>(layer))
        hex->onRewardedVideoClosed();
}
