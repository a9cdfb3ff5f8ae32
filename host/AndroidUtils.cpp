// The host's rating page and language question as host method calls.
#include "host/AndroidUtils.h"

#include "host/HostBridge.h"

void AndroidUtils::showVoteUs() {
    hostbridge::callVoid("JNI_OpenVoteUs");
}

bool AndroidUtils::isChineseSimplified() {
    return hostbridge::callBool("JNI_IsChineseSimplified");
}
