/*
 * Starts a JNI 1.6 VM in the calling process with two options, and passes it to the engine only
 * once creation has succeeded.
 */
#include "tests/jni/TestVm.h"

#include "engine/jni/JavaVm.h"

namespace testvm {

JavaVM* createTestVm(const std::string& classPath, const std::vector<std::string>& classes) {
    // Kept in a named string because the options point into its buffer during creation.
    std::string classPathOption = "-Djava.class.path=" + classPath;
    JavaVMOption options[] = {{const_cast<char*>("-Xcheck:jni"), nullptr},
                              {classPathOption.data(), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = 2;
    args.options = options;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK)
        return nullptr;
    eng::jvm::installVm(vm, classes);
    return vm;
}

} // namespace testvm
