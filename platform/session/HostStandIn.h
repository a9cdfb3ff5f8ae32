// The Android host's static methods, answered in process for the hosts that have no Java side.
#pragma once

#include "platform/session/HostOptions.h"

#include <functional>

namespace session {

class HostOverlay;

// The host class the game's native code calls through JniHelper (cmake/HostClasses.cmake).
inline constexpr const char* kHostClass = TILMORAN_HOST_CLASS;
// Where the rating request would send the player: the app's page, under its package's name.
inline constexpr const char* kStorePage = "market://details?id=" TILMORAN_HOST_PACKAGE;
// Where the game-over dialog's other two buttons would send the player.
inline constexpr const char* kMoreGamesPage = "market://search?q=pub:Quarvel";
inline constexpr const char* kLeaderboardPage = "the game's leaderboard in Google Play Games";

struct HostAnswers {
    bool chineseSimplified = false;
    VideoMode video = VideoMode::Ready;
    bool adsShown = true;
    // Runs when a rewarded video has been watched; the host posts it to the main thread.
    std::function<void()> onRewardEarned;
    // The video screen went away, after the reward or without one.
    std::function<void()> onVideoClosed;
    // Draws the placeholders; none: they are only logged.
    HostOverlay* overlay = nullptr;
};

// Fills JniHelper's table of host methods. The placeholders log what a real host would show.
void registerHostMethods(const HostAnswers& answers);

} // namespace session
