// The host's pages and language question as host method calls.
#include "host/AndroidUtils.h"

#include "host/HostBridge.h"

void AndroidUtils::showVoteUs() {
    hostbridge::callVoid("JNI_OpenVoteUs");
}

void AndroidUtils::showMoreGames() {
    hostbridge::callVoid("JNI_showMoreGames");
}

void AndroidUtils::showLeaderboard() {
    hostbridge::callVoid("JNI_showLeaderboard");
}

bool AndroidUtils::isChineseSimplified() {
    return hostbridge::callBool("JNI_IsChineseSimplified");
}
