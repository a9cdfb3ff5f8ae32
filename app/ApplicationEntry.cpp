// The game's side of the desktop program: the application object, the back action and the
// reward of a watched video, as the Android host would deliver them.
#include "engine/director/ApplicationProvider.h"

#include "app/AppLifecycle.h"
#include "app/RewardCallbacks.h"
#include "app/SceneManager.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/scene/Game1010.h"
#include "game/scene/GameHex.h"

namespace {
constexpr int kPlayLayerTag = 1;
} // namespace

std::unique_ptr<eng::Application> createApplication() {
    return std::make_unique<AppLifecycle>();
}

bool handleBackAction() {
    auto* director = eng::Director::getInstance();
    if (director->isInTransition())
        return true;
    eng::Scene* running = director->getRunningScene();
    eng::Node* layer = running ? running->getChildByTag(kPlayLayerTag) : nullptr;
    // In a play scene the back action leads home; on the menu it leaves the program.
    if (dynamic_cast<Game1010*>(layer) || dynamic_cast<GameHex*>(layer)) {
        SceneManager::showIndex();
        return true;
    }
    return false;
}

void onRewardedVideoWatched() {
    RewardVideoWatchComplete("");
}

void onRewardedVideoClosed() {
    RewardVideoClosed("");
}
