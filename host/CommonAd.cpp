// The ad facade over the Android ad manager.
#include "host/CommonAd.h"

#include "data/UserData.h"
#include "host/AdManagerAndroid.h"

#ifndef TILMORAN_CHARTBOOST_APP_ID
#error "TILMORAN_CHARTBOOST_APP_ID comes from the build (host/CMakeLists.txt)"
#endif
#ifndef TILMORAN_CHARTBOOST_APP_SIGNATURE
#error "TILMORAN_CHARTBOOST_APP_SIGNATURE comes from the build (host/CMakeLists.txt)"
#endif

// Forwards the game's ad calls to AdManagerAndroid and keeps no state of its own; the settings
// come from two build macros and from UserData.
const char* CommonAd::getChartBoostAppId() {
    return TILMORAN_CHARTBOOST_APP_ID;
}

const char* CommonAd::getChartBoostAppSignature() {
    return TILMORAN_CHARTBOOST_APP_SIGNATURE;
}

// Both Android setters have empty bodies, so no setting reaches the host from here, though the ids
// are still read.
void CommonAd::initAd() {
    AdManagerAndroid::setChartBoostInfo(getChartBoostAppId(), getChartBoostAppSignature());
    UserData* data = UserData::sharedUserData();
    AdManagerAndroid::setAdMobInfo(data->getAdMobIDBanner(), data->getAdMobIDFull(), 5);
}

void CommonAd::showBannerAd() {
    AdManagerAndroid::showBannerAd();
}

void CommonAd::hideBannerAd() {
    AdManagerAndroid::hideBannerAd();
}

void CommonAd::initFullScreenAd(AdType type) {
    AdManagerAndroid::cacheFullScreenAd(static_cast<int>(type));
}

bool CommonAd::showFullScreenAd() {
    AdManagerAndroid::showFullScreenAd();
    // A constant, since callVoid reports nothing back: a host lacking the method looks the same
    // here as one that showed the ad.
    return true;
}

bool CommonAd::isRewardedVideoReady() {
    return AdManagerAndroid::isRewardedVideoReady();
}

void CommonAd::showRewardedVideo() {
    AdManagerAndroid::showRewardedVideo();
}
