// Host-method lookup and calls: the VM backend when there is one, else the in-process table.
#include "engine/jni/JniHelper.h"

#include "engine/jni/JniSignature.h"
#include "engine/log/Log.h"

#include <map>
#include <mutex>
#include <set>
#include <tuple>

namespace eng {
namespace {

// Resolves static host methods by class path, name and signature, then runs them with arguments
// checked against that signature. A lookup fills a JniMethodInfo that later calls reuse: it
// carries either the backend that answered or a copy of the table's function, and the call goes to
// whichever is set. The table, the backend pointer and the record of reported failures share one
// mutex, which is released before a backend method or a host function runs, so either may call
// back in here.
constexpr const char* kTag = "JniHelper";

using MethodKey = std::tuple<std::string, std::string, std::string>;

struct Registry {
    std::mutex mutex;
    std::map<MethodKey, HostMethod> hostMethods;
    std::shared_ptr<JniBackend> backend;
    // Keys already logged. A key has one entry whatever the reason, so a second kind of failure
    // for the same method stays silent.
    std::set<MethodKey> reportedMissing;
};

Registry& registry() {
    // Allocated once and never deleted, so code that runs during static destruction can still look
    // up and call methods.
    static Registry* shared = new Registry();
    return *shared;
}

// The host is asked the same questions over and over (is a video ready?), so a missing
// method is reported the first time only.
void reportMissing(const MethodKey& key, const char* why) {
    Registry& r = registry();
    bool first = false;
    {
        std::lock_guard lock(r.mutex);
        // The insert succeeds only for a new key, which makes test and mark one step under the
        // lock: of two threads failing together, one logs.
        first = r.reportedMissing.insert(key).second;
    }
    if (first) {
        logf(LogLevel::Error, kTag, "%s.%s%s: %s", std::get<0>(key).c_str(),
             std::get<1>(key).c_str(), std::get<2>(key).c_str(), why);
    }
}

// Types must match exactly, with no conversion: an int does not fit "F", although C++ would
// convert it.
bool argumentMatches(const std::string& type, const JniArg& arg) {
    if (type == "I") {
        return std::holds_alternative<int>(arg);
    }
    if (type == "Z") {
        return std::holds_alternative<bool>(arg);
    }
    if (type == "F") {
        return std::holds_alternative<float>(arg);
    }
    if (type == "Ljava/lang/String;") {
        return std::holds_alternative<std::string>(arg);
    }
    // Types such as "J", "D" or "[I" parse as valid descriptors but have no JniArg alternative, so
    // a method taking one can be found but not called.
    return false;
}

// A call whose arguments do not fit the signature would be undefined behaviour in a real VM;
// refusing it here makes the desktop build catch what the device would crash on.
bool checkCall(const JniMethodInfo& info, const std::vector<JniArg>& args, const char* result) {
    const MethodKey key{info.classPath, info.methodName, info.signature};
    if (!info.found) {
        reportMissing(key, "called without a successful lookup");
        return false;
    }
    JniSignature signature;
    if (!parseJniSignature(info.signature, signature)) {
        reportMissing(key, "not a method signature");
        return false;
    }
    // The caller passes "V" or "I", so a method such as "()Z" is refused by both kinds of call.
    if (signature.result != result) {
        logf(LogLevel::Error, kTag, "%s.%s%s called for a %s result", info.classPath.c_str(),
             info.methodName.c_str(), info.signature.c_str(), result);
        return false;
    }
    // The count is compared first, which keeps parameters[i] in range below. For "(IF)V" with the
    // ints 1 and 2 the counts agree and "I" fits, but the second int fails against "F".
    bool matches = signature.parameters.size() == args.size();
    for (std::size_t i = 0; matches && i < args.size(); ++i) {
        matches = argumentMatches(signature.parameters[i], args[i]);
    }
    if (!matches) {
        logf(LogLevel::Error, kTag, "%s.%s%s called with arguments that do not fit",
             info.classPath.c_str(), info.methodName.c_str(), info.signature.c_str());
    }
    return matches;
}

bool lookUp(JniMethodInfo& info, const std::string& classPath, const std::string& methodName,
            const std::string& signature, bool reportIfMissing) {
    // Handles from an earlier lookup must not survive a failed one. The strings passed in must not
    // be members of this same info, because they would be emptied here before being copied.
    info = JniMethodInfo{};
    info.classPath = classPath;
    info.methodName = methodName;
    info.signature = signature;
    const MethodKey key{classPath, methodName, signature};

    JniSignature parsed;
    // A malformed signature is logged even when reportIfMissing is false, since that flag covers
    // only absent methods.
    if (!parseJniSignature(signature, parsed)) {
        reportMissing(key, "not a method signature");
        return false;
    }
    std::shared_ptr<JniBackend> backend;
    {
        std::lock_guard lock(registry().mutex);
        // The copied pointer keeps the backend alive if setBackend replaces it while the lookup
        // runs outside the lock.
        backend = registry().backend;
        if (!backend) {
            const auto entry = registry().hostMethods.find(key);
            if (entry != registry().hostMethods.end()) {
                info.hostMethod = entry->second;
                info.found = true;
                return true;
            }
        }
    }
    // The backend is asked outside the lock: a VM lookup may call back into the engine.
    if (backend && backend->findStaticMethod(info)) {
        // Later calls go to the backend that made these handles, even if another one is installed
        // by then.
        info.backend = backend;
        info.found = true;
        return true;
    }
    // The lock was given up for the backend's lookup, so the table is searched under a fresh one.
    // info.backend stays null here, which sends the call to hostMethod.
    if (backend) {
        std::lock_guard lock(registry().mutex);
        const auto entry = registry().hostMethods.find(key);
        if (entry != registry().hostMethods.end()) {
            info.hostMethod = entry->second;
            info.found = true;
            return true;
        }
    }
    if (reportIfMissing) {
        reportMissing(key, "no such host method");
    }
    return false;
}

} // namespace

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const std::string& classPath,
                                    const std::string& methodName, const std::string& signature) {
    return lookUp(info, classPath, methodName, signature, true);
}

bool JniHelper::findStaticMethodInfo(JniMethodInfo& info, const std::string& classPath,
                                     const std::string& methodName, const std::string& signature) {
    return lookUp(info, classPath, methodName, signature, false);
}

void JniHelper::callVoid(const JniMethodInfo& info, const std::vector<JniArg>& args) {
    if (!checkCall(info, args, "V")) {
        return;
    }
    if (info.backend) {
        info.backend->callStaticVoidMethod(info, args);
    } else if (info.hostMethod) {
        info.hostMethod(args);
    }
}

int JniHelper::callInt(const JniMethodInfo& info, const std::vector<JniArg>& args) {
    if (!checkCall(info, args, "I")) {
        return 0;
    }
    if (info.backend) {
        return info.backend->callStaticIntMethod(info, args);
    }
    // An empty function can be registered and found; calling it would throw, so it answers 0
    // instead.
    return info.hostMethod ? info.hostMethod(args) : 0;
}

void JniHelper::releaseMethodInfo(JniMethodInfo& info) {
    // The backend has to see its handles before the reset below wipes them and drops what may be
    // the last reference to it. Afterwards found is false, so a call needs a new lookup.
    if (info.backend) {
        info.backend->release(info);
    }
    info = JniMethodInfo{};
}

void JniHelper::registerHostMethod(const std::string& classPath, const std::string& methodName,
                                   const std::string& signature, HostMethod method) {
    std::lock_guard lock(registry().mutex);
    const MethodKey key{classPath, methodName, signature};
    registry().hostMethods[key] = std::move(method);
    // A method that appears later is reported again if it goes missing again.
    registry().reportedMissing.erase(key);
}

void JniHelper::clearHostMethods() {
    std::lock_guard lock(registry().mutex);
    // The backend stays installed, and infos already filled from the table keep working.
    registry().hostMethods.clear();
    registry().reportedMissing.clear();
}

void JniHelper::setBackend(std::unique_ptr<JniBackend> backend) {
    std::lock_guard lock(registry().mutex);
    registry().backend = std::move(backend);
}

} // namespace eng
