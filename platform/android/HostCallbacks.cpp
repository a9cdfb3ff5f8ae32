// The four native methods of the host's JNIHelper class. The host may call them from any of
// its threads, with any string or none.
#include "app/RewardCallbacks.h"
#include "engine/jni/JavaVm.h"
#include "platform/android/AndroidEngine.h"

#include <string>

namespace {

const char* orEmpty(const eng::jvm::JavaStringChars& text) {
    return text.chars() ? text.chars() : "";
}

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_puzzle_game_quarvel_tilmoran_JNIHelper_SendInfo(JNIEnv* env, jobject,
                                                                            jstring info) {
    eng::jvm::JavaStringChars text(env, info);
    SendInformation(orEmpty(text));
}

JNIEXPORT void JNICALL
Java_puzzle_game_quarvel_tilmoran_JNIHelper_onRewardVideoReady(JNIEnv* env, jobject, jstring info) {
    eng::jvm::JavaStringChars text(env, info);
    RewardVideoLoadReady(orEmpty(text));
}

JNIEXPORT void JNICALL Java_puzzle_game_quarvel_tilmoran_JNIHelper_onRewardVideoComplete(
    JNIEnv* env, jobject, jstring info) {
    eng::jvm::JavaStringChars text(env, info);
    // The reward changes the scene graph, which only the main thread may touch; the host's
    // ad network calls from a thread of its own.
    AndroidEngine::postToMainThread(
        [copy = std::string(orEmpty(text))] { RewardVideoWatchComplete(copy.c_str()); });
}

JNIEXPORT void JNICALL Java_puzzle_game_quarvel_tilmoran_JNIHelper_onRewardVideoClosed(
    JNIEnv* env, jobject, jstring info) {
    eng::jvm::JavaStringChars text(env, info);
    // It tells the running scene's offer that the video screen has gone, so it runs where the
    // scene lives; the string is never read, so none is kept.
    AndroidEngine::postToMainThread([] { RewardVideoClosed(""); });
}

} // extern "C"
