// The glue class's native methods for the host's drawing surface, bound in JNI_OnLoad beside
// the others.
#include "platform/android/GlueClass.h"

#include "engine/jni/JavaVm.h"
#include "platform/android/AndroidEngine.h"

#include <iterator>

namespace {

// Surface events from the host's glue class pass straight to AndroidEngine, once
// registerSurfaceNatives has bound them.
void nativeSurfaceCreated(JNIEnv*, jclass) {
    AndroidEngine::surfaceCreated();
}

void nativeSurfaceChanged(JNIEnv*, jclass, jint width, jint height) {
    AndroidEngine::surfaceChanged(width, height);
}

} // namespace

bool registerSurfaceNatives(JNIEnv* env, jclass glueClass) {
    // Each signature must match its function's parameters: (II)V stands for the two jints of
    // nativeSurfaceChanged.
    const JNINativeMethod methods[] = {
        {const_cast<char*>("nativeSurfaceCreated"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(nativeSurfaceCreated)},
        {const_cast<char*>("nativeSurfaceChanged"), const_cast<char*>("(II)V"),
         reinterpret_cast<void*>(nativeSurfaceChanged)},
    };
    if (!glueClass)
        return false;
    const jint status = env->RegisterNatives(glueClass, methods, jint(std::size(methods)));
    // The exception is cleared before the status is looked at, so a failed binding leaves none
    // pending for the next JNI call.
    return !eng::jvm::clearPendingException(env, "binding the glue class's surface methods") &&
           status == JNI_OK;
}
