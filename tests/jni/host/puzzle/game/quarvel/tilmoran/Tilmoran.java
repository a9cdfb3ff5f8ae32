package puzzle.game.quarvel.tilmoran;

import tilmorantest.HostCalls;
import tilmorantest.SoundCalls;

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

    // The sound methods, recorded as the calls a SoundPool would get.

    public static void JNI_preloadEffect(String path) {
        HostCalls.record("JNI_preloadEffect");
        SoundCalls.record("preload " + SoundCalls.file(path));
    }

    public static int JNI_playEffect(String path, boolean loop, float pitch, float pan,
            float gain) {
        HostCalls.record("JNI_playEffect");
        return SoundCalls.play("play " + SoundCalls.file(path) + " loop=" + (loop ? 1 : 0)
                + " pitch=" + SoundCalls.number(pitch) + " pan=" + SoundCalls.number(pan)
                + " gain=" + SoundCalls.number(gain));
    }

    public static void JNI_stopEffect(int id) {
        HostCalls.record("JNI_stopEffect");
        SoundCalls.record("stop " + id);
    }

    public static void JNI_setEffectsVolume(float volume) {
        HostCalls.record("JNI_setEffectsVolume");
        SoundCalls.record("volume " + SoundCalls.number(volume));
    }

    public static void JNI_pauseAllEffects() {
        HostCalls.record("JNI_pauseAllEffects");
        SoundCalls.record("pause-effects");
    }

    public static void JNI_resumeAllEffects() {
        HostCalls.record("JNI_resumeAllEffects");
        SoundCalls.record("resume-effects");
    }
}
