// The game's side of every host: the application object, the back action and the host's
// reports on rewarded videos, as the Android host delivers them.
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

void onHostInformation(const char* info) {
    SendInformation(info);
}

void onRewardedVideoLoaded(const char* info) {
    RewardVideoLoadReady(info);
}

float getBannerStripHeight() {
    return static_cast<float>(FindUtils::getAdBannerHeight());
}

const char* getRequiredResourceFolder() {
    return "ipadhd_en";
}
