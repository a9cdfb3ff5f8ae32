/*
 * Registers in-process answers for seven host methods: five calls that do nothing and two
 * questions answered with a fixed 0 or 1. Registering must follow any forgetProcess call, which
 * clears the host methods.
 */
#include "tests/support/QuietHost.h"

#include "engine/jni/JniHelper.h"
#include "host/HostBridge.h"

namespace testsupport {

void answerHostQuietly(bool chinese, bool rewardedVideoReady) {
    // The answers are captured by value, as the lambdas run after this function has returned.
    const int chineseAnswer = chinese ? 1 : 0;
    const int readyAnswer = rewardedVideoReady ? 1 : 0;
    eng::JniHelper::registerHostMethod(hostbridge::kHostClass, "JNI_IsChineseSimplified", "()I",
                                       [chineseAnswer](const auto&) { return chineseAnswer; });
    for (const char* method : {"JNI_showBanner", "JNI_hideBanner", "JNI_showFullScreenAd",
                               "JNI_showRewardedVideo", "JNI_OpenVoteUs"}) {
        eng::JniHelper::registerHostMethod(hostbridge::kHostClass, method, "()V",
                                           [](const auto&) { return 0; });
    }
    eng::JniHelper::registerHostMethod(hostbridge::kHostClass, "JNI_isRewardedVideoReady", "()I",
                                       [readyAnswer](const auto&) { return readyAnswer; });
}

} // namespace testsupport
