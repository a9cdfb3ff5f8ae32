// The native methods of the glue class, bound in JNI_OnLoad rather than exported, so the
// library exports only what the host app itself calls.
#include "platform/android/GlueClass.h"

#include "engine/jni/JavaVm.h"
#include "platform/android/AndroidEngine.h"

#include <iterator>

namespace {

// Converts JNI arguments and results for AndroidEngine and holds no state. registerGlueNatives
// must succeed first: these functions have internal linkage, so the JVM can reach them only
// through its table. They run on whichever thread Java calls from and leave the thread and start
// checks to AndroidEngine; a refused frame or touch just returns, and a refused back key answers
// false.
jboolean nativeStart(JNIEnv* env, jclass, jint width, jint height, jstring dataFolder,
                     jstring resourceFolder, jlong seed) {
    const bool started = AndroidEngine::start(width, height, eng::jvm::toUtf8(env, dataFolder),
                                              eng::jvm::toUtf8(env, resourceFolder), seed);
    return started ? JNI_TRUE : JNI_FALSE;
}

void nativeFrame(JNIEnv*, jclass, jfloat seconds) {
    AndroidEngine::frame(seconds);
}

void nativeTouchBegan(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    AndroidEngine::touch(AndroidEngine::TouchPhase::Began, id, x, y);
}
void nativeTouchMoved(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    AndroidEngine::touch(AndroidEngine::TouchPhase::Moved, id, x, y);
}
void nativeTouchEnded(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    AndroidEngine::touch(AndroidEngine::TouchPhase::Ended, id, x, y);
}
void nativeTouchCancelled(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    AndroidEngine::touch(AndroidEngine::TouchPhase::Cancelled, id, x, y);
}

jboolean nativeBackKey(JNIEnv*, jclass) {
    return AndroidEngine::backKey() ? JNI_TRUE : JNI_FALSE;
}

void nativePause(JNIEnv*, jclass) {
    AndroidEngine::pause();
}
void nativeResume(JNIEnv*, jclass) {
    AndroidEngine::resume();
}

// The cast erases the function's type, so the compiler cannot check it against the descriptor
// beside it in the table.
template <class F> void* fn(F f) {
    return reinterpret_cast<void*>(f);
}

} // namespace

bool registerGlueNatives(JNIEnv* env, jclass glueClass) {
    // Each descriptor must match the Java declaration and the C++ parameters after JNIEnv* and
    // jclass: "(IFF)V" is an int and two floats returning void, as in nativeTouchBegan's id, x and
    // y.
    const JNINativeMethod methods[] = {
        {const_cast<char*>("nativeStart"),
         const_cast<char*>("(IILjava/lang/String;Ljava/lang/String;J)Z"), fn(nativeStart)},
        {const_cast<char*>("nativeFrame"), const_cast<char*>("(F)V"), fn(nativeFrame)},
        {const_cast<char*>("nativeTouchBegan"), const_cast<char*>("(IFF)V"), fn(nativeTouchBegan)},
        {const_cast<char*>("nativeTouchMoved"), const_cast<char*>("(IFF)V"), fn(nativeTouchMoved)},
        {const_cast<char*>("nativeTouchEnded"), const_cast<char*>("(IFF)V"), fn(nativeTouchEnded)},
        {const_cast<char*>("nativeTouchCancelled"), const_cast<char*>("(IFF)V"),
         fn(nativeTouchCancelled)},
        {const_cast<char*>("nativeBackKey"), const_cast<char*>("()Z"), fn(nativeBackKey)},
        {const_cast<char*>("nativePause"), const_cast<char*>("()V"), fn(nativePause)},
        {const_cast<char*>("nativeResume"), const_cast<char*>("()V"), fn(nativeResume)},
    };
    if (!glueClass)
        return false;
    const jint status = env->RegisterNatives(glueClass, methods, jint(std::size(methods)));
    // The exception is cleared first, whatever the status: a failed RegisterNatives can leave one
    // pending, and most JNI calls are not allowed until it is gone.
    if (eng::jvm::clearPendingException(env, "binding the glue class's native methods") ||
        status != JNI_OK) {
        return false;
    }
    return true;
}
