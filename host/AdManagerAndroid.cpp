// Ad requests as host method calls.
#include "host/AdManagerAndroid.h"

#include "host/HostBridge.h"

// Show, hide and readiness requests each become one host call, looked up by name at run time,
// while the setup calls drop their arguments.
void AdManagerAndroid::showBannerAd() {
    hostbridge::callVoid("JNI_showBanner");
}

void AdManagerAndroid::hideBannerAd() {
    hostbridge::callVoid("JNI_hideBanner");
}

void AdManagerAndroid::showFullScreenAd() {
    hostbridge::callVoid("JNI_showFullScreenAd");
}

// The host method must return int, not boolean: callBool looks it up as "()I".
bool AdManagerAndroid::isRewardedVideoReady() {
    return hostbridge::callBool("JNI_isRewardedVideoReady");
}

void AdManagerAndroid::showRewardedVideo() {
    hostbridge::callVoid("JNI_showRewardedVideo");
}

void AdManagerAndroid::setAdMobInfo(const std::string&, const std::string&, int) {}

void AdManagerAndroid::setChartBoostInfo(const std::string&, const std::string&) {}

void AdManagerAndroid::cacheFullScreenAd(int) {}
