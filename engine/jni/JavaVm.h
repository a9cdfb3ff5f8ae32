// The real Java VM behind JniHelper: the VM a shared library receives in JNI_OnLoad, the host
// classes resolved there, and the JNI environment of whichever thread calls.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace eng::jvm {

// Keeps the VM, resolves the given classes ("puzzle/game/x/Host") with the loading thread's
// class loader and keeps them as global references, and installs the VM as JniHelper's
// backend. Must run inside JNI_OnLoad: on a device, a class of the app looked up later from a
// thread the VM did not start is not found, so only classes resolved here can be called. A
// class that cannot be resolved is logged and its methods are failed lookups.
void installVm(JavaVM* vm, const std::vector<std::string>& classPaths);

// A class resolved by installVm (a global reference owned here), or null.
jclass findClass(const std::string& classPath);

// The environment of the calling thread, or null without a VM. A thread the VM does not know
// is attached and is detached again when it ends.
JNIEnv* getEnv();

// Clears a pending Java exception and logs it with what was being done. Returns whether there
// was one. Nothing may call into the VM with an exception pending.
bool clearPendingException(JNIEnv* env, const char* doing);

// The UTF-8 characters of a Java string, obtained and released by this object. Null, a
// reference that is not a String, and a string the VM cannot convert all give no characters
// (chars() is null), never a crash; the last two are logged.
class JavaStringChars {
public:
    JavaStringChars(JNIEnv* env, jobject string);
    ~JavaStringChars();
    JavaStringChars(const JavaStringChars&) = delete;
    JavaStringChars& operator=(const JavaStringChars&) = delete;

    const char* chars() const { return chars_; }

private:
    JNIEnv* env_;
    jstring string_ = nullptr;
    const char* chars_ = nullptr;
};

// The Java string as UTF-8 ("" for null or a non-string); for arguments the engine keeps.
std::string toUtf8(JNIEnv* env, jobject string);

} // namespace eng::jvm
