// Ad requests turned into calls of the Android host's static methods.
#pragma once

#include <string>

class AdManagerAndroid {
public:
    static void showBannerAd();
    static void hideBannerAd();
    static void showFullScreenAd();
    // False when the host says no or has no such method.
    static bool isRewardedVideoReady();
    // The host calls back onRewardVideoComplete when, and only when, the reward was earned.
    static void showRewardedVideo();

    // The Android host configures its ad networks itself, so these hand it nothing.
    static void setAdMobInfo(const std::string& bannerId, const std::string& interstitialId,
                             int value);
    static void setChartBoostInfo(const std::string& appId, const std::string& appSignature);
    static void cacheFullScreenAd(int adType);
};
