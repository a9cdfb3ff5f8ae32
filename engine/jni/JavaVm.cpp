// JniHelper's backend over a real Java VM.
#include "engine/jni/JavaVm.h"

#include "engine/jni/JniHelper.h"
#include "engine/label/TextLayout.h"
#include "engine/log/Log.h"

#include <map>
#include <mutex>
#include <pthread.h>

namespace eng::jvm {
namespace {

constexpr const char* kTag = "JniHelper";

struct VmState {
    std::mutex mutex;
    JavaVM* vm = nullptr;
    // Class path → global reference, filled once in JNI_OnLoad and never changed afterwards.
    std::map<std::string, jclass> classes;
    jclass stringClass = nullptr;
    jclass noSuchMethodError = nullptr;
    jmethodID throwableToString = nullptr;
    pthread_key_t detachKey{};
    bool hasDetachKey = false;
};

VmState& state() {
    // Never destroyed: the VM may call into the library (thread ends) until the process ends.
    static VmState* shared = new VmState();
    return *shared;
}

JavaVM* currentVm() {
    std::lock_guard lock(state().mutex);
    return state().vm;
}

// Runs when a thread that we attached ends: the VM must not outlive its threads' records.
void detachAtThreadEnd(void*) {
    if (JavaVM* vm = currentVm())
        vm->DetachCurrentThread();
}

// A global reference to a class, or null (with the lookup's exception cleared and logged).
jclass resolveGlobalClass(JNIEnv* env, const char* classPath) {
    jclass local = env->FindClass(classPath);
    if (clearPendingException(env, classPath) || !local)
        return nullptr;
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

// Java strings are UTF-16; the engine speaks UTF-8. Broken sequences become U+FFFD, so
// nothing the engine passes can make the VM read past a string.
std::u16string toUtf16(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t c = decodeUtf8(text, pos);
        if (c >= 0x10000) {
            c -= 0x10000;
            out.push_back(char16_t(0xD800 + (c >> 10)));
            out.push_back(char16_t(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(char16_t(c));
        }
    }
    return out;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

bool isJavaString(JNIEnv* env, jobject object) {
    jclass stringClass = nullptr;
    {
        std::lock_guard lock(state().mutex);
        stringClass = state().stringClass;
    }
    return object && stringClass && env->IsInstanceOf(object, stringClass);
}

// The Java arguments of one call; the strings are local references released with the object,
// so a thread that calls often (an attached native thread never returns to Java) does not
// pile them up.
class CallArguments {
public:
    CallArguments(JNIEnv* env, const std::vector<JniArg>& args) : env_(env) {
        values_.resize(args.size());
        for (std::size_t i = 0; i < args.size() && ok_; ++i) {
            const JniArg& arg = args[i];
            if (const int* v = std::get_if<int>(&arg)) {
                values_[i].i = *v;
            } else if (const bool* b = std::get_if<bool>(&arg)) {
                values_[i].z = *b ? JNI_TRUE : JNI_FALSE;
            } else if (const float* f = std::get_if<float>(&arg)) {
                values_[i].f = *f;
            } else {
                const std::u16string text = toUtf16(std::get<std::string>(arg));
                jstring s =
                    env->NewString(reinterpret_cast<const jchar*>(text.data()), jsize(text.size()));
                if (clearPendingException(env, "making a string argument") || !s) {
                    ok_ = false;
                    break;
                }
                strings_.push_back(s);
                values_[i].l = s;
            }
        }
    }
    ~CallArguments() {
        for (jstring s : strings_)
            env_->DeleteLocalRef(s);
    }
    CallArguments(const CallArguments&) = delete;
    CallArguments& operator=(const CallArguments&) = delete;

    bool ok() const { return ok_; }
    const jvalue* values() const { return values_.data(); }

private:
    JNIEnv* env_;
    std::vector<jvalue> values_;
    std::vector<jstring> strings_;
    bool ok_ = true;
};

std::string describeCall(const JniMethodInfo& info) {
    return info.classPath + "." + info.methodName + info.signature;
}

// A host without a method is an answer to the lookup, which JniHelper reports (or leaves to
// its caller to report), not a fault of its own: that error is cleared without a line, any
// other one (a class whose initialiser threw) is logged.
void clearLookupException(JNIEnv* env, const std::string& what) {
    if (!env->ExceptionCheck())
        return;
    jclass noSuchMethod = nullptr;
    {
        std::lock_guard lock(state().mutex);
        noSuchMethod = state().noSuchMethodError;
    }
    // Nothing but the exception calls may run while one is pending, so it is taken off first
    // and put back for the log when it is not the missing method.
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    if (!thrown)
        return;
    if (!noSuchMethod || !env->IsInstanceOf(thrown, noSuchMethod)) {
        env->Throw(thrown);
        clearPendingException(env, what.c_str());
    }
    env->DeleteLocalRef(thrown);
}

class VmBackend : public JniBackend {
public:
    bool findStaticMethod(JniMethodInfo& info) override {
        JNIEnv* env = getEnv();
        if (!env)
            return false;
        jclass cls = findClass(info.classPath);
        if (!cls)
            return false;
        jmethodID method =
            env->GetStaticMethodID(cls, info.methodName.c_str(), info.signature.c_str());
        if (env->ExceptionCheck() || !method) {
            clearLookupException(env, "looking up " + describeCall(info));
            return false;
        }
        // The class reference is the global one kept since JNI_OnLoad; a method id is no
        // reference at all, so nothing here needs releasing.
        info.classRef = cls;
        info.methodId = method;
        return true;
    }

    void callStaticVoidMethod(const JniMethodInfo& info, const std::vector<JniArg>& args) override {
        JNIEnv* env = getEnv();
        if (!env)
            return;
        CallArguments values(env, args);
        if (!values.ok())
            return;
        env->CallStaticVoidMethodA(static_cast<jclass>(info.classRef),
                                   static_cast<jmethodID>(info.methodId), values.values());
        const std::string what = "calling " + describeCall(info);
        clearPendingException(env, what.c_str());
    }

    int callStaticIntMethod(const JniMethodInfo& info, const std::vector<JniArg>& args) override {
        JNIEnv* env = getEnv();
        if (!env)
            return 0;
        CallArguments values(env, args);
        if (!values.ok())
            return 0;
        const jint result =
            env->CallStaticIntMethodA(static_cast<jclass>(info.classRef),
                                      static_cast<jmethodID>(info.methodId), values.values());
        const std::string what = "calling " + describeCall(info);
        // A method that threw answered nothing: its caller gets the failure value.
        return clearPendingException(env, what.c_str()) ? 0 : int(result);
    }

    void release(JniMethodInfo& info) override {
        info.classRef = nullptr;
        info.methodId = nullptr;
    }
};

} // namespace

void installVm(JavaVM* vm, const std::vector<std::string>& classPaths) {
    JNIEnv* env = nullptr;
    if (!vm || vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK || !env) {
        log(LogLevel::Error, kTag, "no JNI environment on the loading thread");
        return;
    }
    {
        std::lock_guard lock(state().mutex);
        state().vm = vm;
        if (!state().hasDetachKey)
            state().hasDetachKey = pthread_key_create(&state().detachKey, detachAtThreadEnd) == 0;
    }
    jclass stringClass = resolveGlobalClass(env, "java/lang/String");
    jclass throwableClass = resolveGlobalClass(env, "java/lang/Throwable");
    jclass noSuchMethodError = resolveGlobalClass(env, "java/lang/NoSuchMethodError");
    jmethodID toString = nullptr;
    if (throwableClass) {
        toString = env->GetMethodID(throwableClass, "toString", "()Ljava/lang/String;");
        clearPendingException(env, "looking up Throwable.toString");
    }
    std::map<std::string, jclass> classes;
    for (const std::string& path : classPaths) {
        if (jclass cls = resolveGlobalClass(env, path.c_str()))
            classes[path] = cls;
        else
            logf(LogLevel::Error, kTag, "host class %s not found; its methods cannot be called",
                 path.c_str());
    }
    {
        std::lock_guard lock(state().mutex);
        for (auto& [path, cls] : state().classes)
            env->DeleteGlobalRef(cls);
        state().classes = std::move(classes);
        if (state().stringClass)
            env->DeleteGlobalRef(state().stringClass);
        state().stringClass = stringClass;
        if (state().noSuchMethodError)
            env->DeleteGlobalRef(state().noSuchMethodError);
        state().noSuchMethodError = noSuchMethodError;
        state().throwableToString = toString;
    }
    // The method id stays valid while the class is loaded; the class of Throwable always is.
    JniHelper::setBackend(std::make_unique<VmBackend>());
}

jclass findClass(const std::string& classPath) {
    std::lock_guard lock(state().mutex);
    const auto found = state().classes.find(classPath);
    return found == state().classes.end() ? nullptr : found->second;
}

JNIEnv* getEnv() {
    JavaVM* vm = currentVm();
    if (!vm)
        return nullptr;
    JNIEnv* env = nullptr;
    const jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_OK)
        return env;
    if (status != JNI_EDETACHED) {
        log(LogLevel::Error, kTag, "the VM does not offer JNI 1.6");
        return nullptr;
    }
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        log(LogLevel::Error, kTag, "cannot attach a thread to the VM");
        return nullptr;
    }
    bool registered = false;
    {
        std::lock_guard lock(state().mutex);
        // Any non-null value makes the key's destructor run when the thread ends.
        registered = state().hasDetachKey &&
                     pthread_setspecific(state().detachKey, reinterpret_cast<void*>(1)) == 0;
    }
    if (!registered)
        log(LogLevel::Warn, kTag, "an attached thread will not be detached when it ends");
    return env;
}

bool clearPendingException(JNIEnv* env, const char* doing) {
    if (!env || !env->ExceptionCheck())
        return false;
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    jmethodID toString = nullptr;
    {
        std::lock_guard lock(state().mutex);
        toString = state().throwableToString;
    }
    std::string description = "a Java exception";
    if (thrown && toString) {
        auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (env->ExceptionCheck()) {
            // Describing the exception threw in turn; the first one is what matters.
            env->ExceptionClear();
        } else if (text) {
            description = toUtf8(env, text);
        }
        if (text)
            env->DeleteLocalRef(text);
    }
    if (thrown)
        env->DeleteLocalRef(thrown);
    logf(LogLevel::Error, kTag, "%s: %s (cleared)", doing, description.c_str());
    return true;
}

std::string toUtf8(JNIEnv* env, jobject object) {
    if (!env || !isJavaString(env, object))
        return "";
    auto string = static_cast<jstring>(object);
    const jsize length = env->GetStringLength(string);
    const jchar* units = env->GetStringChars(string, nullptr);
    if (!units) {
        clearPendingException(env, "reading a string");
        return "";
    }
    std::string out;
    out.reserve(std::size_t(length));
    for (jsize i = 0; i < length; ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD; // a lone surrogate is no character
        }
        appendUtf8(out, c);
    }
    env->ReleaseStringChars(string, units);
    return out;
}

JavaStringChars::JavaStringChars(JNIEnv* env, jobject string) : env_(env) {
    if (!env)
        return;
    // Null is what a host passes when it has nothing to say; it simply has no characters.
    if (!string)
        return;
    if (!isJavaString(env, string)) {
        log(LogLevel::Warn, kTag, "the host passed something that is not a string");
        return;
    }
    string_ = static_cast<jstring>(string);
    chars_ = env->GetStringUTFChars(string_, nullptr);
    if (!chars_) {
        clearPendingException(env, "reading a string from the host");
        string_ = nullptr;
    }
}

JavaStringChars::~JavaStringChars() {
    if (chars_)
        env_->ReleaseStringUTFChars(string_, chars_);
}

} // namespace eng::jvm
