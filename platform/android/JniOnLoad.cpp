// What the VM runs when the host app loads the library: the VM and the classes we call are
// kept, and the glue class's native methods are bound.
#include "engine/jni/JavaVm.h"
#include "engine/log/Log.h"
#include "platform/android/GlueClass.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    // Resolved now, on the loading thread: its class loader is the app's, the only one that
    // can find the app's classes.
    eng::jvm::installVm(vm, {kHostActivityClass, kGlueClass});
    JNIEnv* env = eng::jvm::getEnv();
    if (!env)
        return JNI_ERR;
    jclass glue = eng::jvm::findClass(kGlueClass);
    if (!registerGlueNatives(env, glue) || !registerSurfaceNatives(env, glue))
        eng::log(eng::LogLevel::Error, "AndroidEngine",
                 "the glue class is missing or incomplete; the game cannot be started");
    return JNI_VERSION_1_6;
}
