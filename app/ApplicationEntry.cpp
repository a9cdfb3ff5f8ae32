// The game's side of the desktop program: the application object, the back action and the
// reward of a watched video, as the Android host would deliver them.
#include "engine/director/ApplicationProvider.h"

#include "app/AppLifecycle.h"
#include "app/BackAction.h"
#include "app/RewardCallbacks.h"
#include "services/FindUtils.h"
#include "services/Utils.h"

std::unique_ptr<eng::Application> createApplication() {
    return std::make_unique<AppLifecycle>();
}

void seedRandomDraws(std::uint32_t seed) {
    Utils::seedRandom(seed);
}

bool handleBackAction() {
    return BackAction::onBackKey();
}

void onRewardedVideoWatched() {
    RewardVideoWatchComplete("");
}

void onRewardedVideoClosed() {
    RewardVideoClosed("");
}

float getBannerStripHeight() {
    return static_cast<float>(FindUtils::getAdBannerHeight());
}

const char* getRequiredResourceFolder() {
    return "ipadhd_en";
}
