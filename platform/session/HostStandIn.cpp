// Placeholders for banner, interstitial, rewarded video, rating page and the language question.
#include "platform/session/HostStandIn.h"

#include "engine/director/Director.h"
#include "engine/jni/JniHelper.h"
#include "engine/log/Log.h"
#include "platform/session/HostOverlay.h"

namespace session {
namespace {
// Fills JniHelper's table with closures that stand for the host's Java methods. Each request is
// logged; those with something to draw go on to the overlay when there is one, and the two
// questions, about the video and the language, are answered with 0 or 1. Video callbacks are
// handed to the overlay or posted to the main thread, not called from inside the game's request.
constexpr const char* kTag = "Host";

// "()V" is the JNI signature of a method without arguments or result. The 0 is returned only
// because a handler in the table has to give a value.
void addVoid(const char* name, std::function<void()> body) {
    eng::JniHelper::registerHostMethod(kHostClass, name, "()V",
                                       [body = std::move(body)](const std::vector<eng::JniArg>&) {
                                           body();
                                           return 0;
                                       });
}
} // namespace

// The closures outlive this call, so they copy what they need and keep no reference to `answers`,
// which may be a local of the caller. The overlay is copied as a plain pointer and is not owned
// here.
void registerHostMethods(const HostAnswers& answers) {
    const bool ads = answers.adsShown;
    HostOverlay* overlay = answers.overlay;
    addVoid("JNI_showBanner", [ads, overlay] {
        eng::log(eng::LogLevel::Info, kTag,
                 ads ? "banner placeholder shown" : "banner requested (ads off: nothing shown)");
        // With ads off the request is only logged. Hiding has no such test, and the ads setting
        // does not touch the video either.
        if (ads && overlay)
            overlay->showBanner();
    });
    addVoid("JNI_hideBanner", [overlay] {
        eng::log(eng::LogLevel::Info, kTag, "banner hidden");
        if (overlay)
            overlay->hideBanner();
    });
    addVoid("JNI_showFullScreenAd", [ads, overlay] {
        eng::log(eng::LogLevel::Info, kTag,
                 ads ? "interstitial placeholder shown"
                     : "interstitial requested (ads off: nothing shown)");
        if (ads && overlay)
            overlay->showInterstitial();
    });
    const VideoMode video = answers.video;
    eng::JniHelper::registerHostMethod(
        kHostClass, "JNI_isRewardedVideoReady", "()I",
        [video](const std::vector<eng::JniArg>&) { return video == VideoMode::None ? 0 : 1; });
    auto reward = answers.onRewardEarned;
    auto closed = answers.onVideoClosed;
    addVoid("JNI_showRewardedVideo", [video, reward, closed, overlay] {
        eng::Director* director = eng::Director::getInstance();
        // With no video ready, the closing is still posted, without a reward, so a game waiting
        // for the video to end hears of it.
        if (video == VideoMode::None) {
            eng::log(eng::LogLevel::Info, kTag, "rewarded video requested, none is ready");
            if (closed)
                director->performOnMainThread(closed);
            return;
        }
        // The overlay takes over both callbacks and posts them when its video ends or is skipped.
        // Any other mode but None, or a missing overlay, falls through to the immediate reward
        // below.
        if (video == VideoMode::Ready && overlay) {
            eng::log(eng::LogLevel::Info, kTag, "rewarded video placeholder shown");
            overlay->showRewardedVideo(reward, closed);
            return;
        }
        eng::log(eng::LogLevel::Info, kTag, "rewarded video placeholder: completed at once");
        // The reward, then the closing, reach the game on the main thread at the start of the
        // next frame, as the Android host delivers them.
        if (reward)
            director->performOnMainThread(reward);
        if (closed)
            director->performOnMainThread(closed);
    });
    // This one is only logged, even with an overlay: there is no placeholder page for the rating.
    addVoid("JNI_OpenVoteUs", [] {
        eng::logf(eng::LogLevel::Info, kTag, "rating requested: would open %s", kStorePage);
    });
    addVoid("JNI_showMoreGames", [overlay] {
        eng::logf(eng::LogLevel::Info, kTag, "more games requested: would open %s", kMoreGamesPage);
        if (overlay)
            overlay->showPage(HostOverlay::Page::MoreGames, kMoreGamesPage);
    });
    addVoid("JNI_showLeaderboard", [overlay] {
        eng::logf(eng::LogLevel::Info, kTag, "leaderboard requested: would open %s",
                  kLeaderboardPage);
        if (overlay)
            overlay->showPage(HostOverlay::Page::Leaderboard, kLeaderboardPage);
    });
    // Fixed at registration: a later change of language does not reach the game through this
    // method.
    const int chinese = answers.chineseSimplified ? 1 : 0;
    eng::JniHelper::registerHostMethod(
        kHostClass, "JNI_IsChineseSimplified", "()I",
        [chinese](const std::vector<eng::JniArg>&) { return chinese; });
}

} // namespace session
