// The four native methods of the host's JNIHelper class. The host may call them from any of
// its threads, with any string or none.
#include "engine/director/ApplicationProvider.h"
#include "engine/jni/JavaVm.h"
#include "platform/android/AndroidEngine.h"

#include <string>

// The exported name of one of the host's JNIHelper natives, Java_<package>_JNIHelper_<method>,
// after the build's package (cmake/HostClasses.cmake).
#define TILMORAN_PASTE_(a, b) a##b
#define TILMORAN_PASTE(a, b) TILMORAN_PASTE_(a, b)
#define HELPER_NATIVE(method) TILMORAN_PASTE(TILMORAN_JNI_HELPER_PREFIX, method)

namespace {

const char* orEmpty(const eng::jvm::JavaStringChars& text) {
    return text.chars() ? text.chars() : "";
}

} // namespace

extern "C" {

JNIEXPORT void JNICALL HELPER_NATIVE(SendInfo)(JNIEnv* env, jobject, jstring info) {
    eng::jvm::JavaStringChars text(env, info);
    onHostInformation(orEmpty(text));
}

JNIEXPORT void JNICALL HELPER_NATIVE(onRewardVideoReady)(JNIEnv* env, jobject, jstring info) {
    eng::jvm::JavaStringChars text(env, info);
    onRewardedVideoLoaded(orEmpty(text));
}

JNIEXPORT void JNICALL HELPER_NATIVE(onRewardVideoComplete)(JNIEnv* env, jobject, jstring info) {
    eng::jvm::JavaStringChars text(env, info);
    // The reward changes the scene graph, which only the main thread may touch; the host's
    // ad network calls from a thread of its own. The string is never read, so none is kept.
    AndroidEngine::postToMainThread([] { onRewardedVideoWatched(); });
}

JNIEXPORT void JNICALL HELPER_NATIVE(onRewardVideoClosed)(JNIEnv* env, jobject, jstring info) {
    eng::jvm::JavaStringChars text(env, info);
    // It tells the running scene's offer that the video screen has gone, so it runs where the
    // scene lives; the string is never read, so none is kept.
    AndroidEngine::postToMainThread([] { onRewardedVideoClosed(); });
}

} // extern "C"
