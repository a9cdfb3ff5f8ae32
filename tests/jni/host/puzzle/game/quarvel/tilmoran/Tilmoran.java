package puzzle.game.quarvel.tilmoran;

import tilmorantest.HostCalls;

/** The test's host activity class: the static methods the game calls, counted. */
public final class Tilmoran {
    private Tilmoran() {}

    public static void JNI_showBanner() {
        HostCalls.record("JNI_showBanner");
    }

    public static void JNI_hideBanner() {
        HostCalls.record("JNI_hideBanner");
    }

    public static void JNI_showFullScreenAd() {
        HostCalls.record("JNI_showFullScreenAd");
    }

    public static int JNI_isRewardedVideoReady() {
        HostCalls.record("JNI_isRewardedVideoReady");
        return HostCalls.videoReady ? 1 : 0;
    }

    public static void JNI_showRewardedVideo() {
        HostCalls.record("JNI_showRewardedVideo");
        HostCalls.onShowRewardedVideo();
    }

    public static void JNI_OpenVoteUs() {
        HostCalls.record("JNI_OpenVoteUs");
    }

    public static void JNI_showMoreGames() {
        HostCalls.record("JNI_showMoreGames");
    }

    public static void JNI_showLeaderboard() {
        HostCalls.record("JNI_showLeaderboard");
    }

    public static int JNI_IsChineseSimplified() {
        HostCalls.record("JNI_IsChineseSimplified");
        return HostCalls.chineseSimplified ? 1 : 0;
    }
}
