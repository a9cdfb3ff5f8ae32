// The ad facade the game calls: banner, interstitials and rewarded videos.
#pragma once

enum class AdType : int {
    Interstitial = 2,
};

class CommonAd {
public:
    // Hands the built-in ad network settings and the stored ad unit ids to the ad manager.
    static void initAd();
    static void showBannerAd();
    static void hideBannerAd();
    static void initFullScreenAd(AdType type);
    // True whether or not the host shows anything: callers go on either way.
    static bool showFullScreenAd();
    static bool isRewardedVideoReady();
    static void showRewardedVideo();

    // The app id and app signature handed to the ad manager; values of the build.
    static const char* getChartBoostAppId();
    static const char* getChartBoostAppSignature();
};
