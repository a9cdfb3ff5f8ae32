// Calls of the host activity's static methods through the engine's JNI access.
#include "host/HostBridge.h"

#include "engine/jni/JniHelper.h"

namespace hostbridge {

void callVoid(const char* methodName) {
    eng::JniMethodInfo info;
    if (!eng::JniHelper::getStaticMethodInfo(info, kHostClass, methodName, "()V")) {
        return;
    }
    eng::JniHelper::callStaticVoidMethod(info);
    eng::JniHelper::releaseMethodInfo(info);
}

bool callBool(const char* methodName) {
    eng::JniMethodInfo info;
    if (!eng::JniHelper::getStaticMethodInfo(info, kHostClass, methodName, "()I")) {
        return false;
    }
    const int answer = eng::JniHelper::callStaticIntMethod(info);
    eng::JniHelper::releaseMethodInfo(info);
    return answer != 0;
}

} // namespace hostbridge
