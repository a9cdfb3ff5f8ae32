// Calls from the engine into static methods of the host app's classes.
#pragma once

#include "engine/jni/JniArg.h"
#include "engine/jni/JniBackend.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// A host method answered in process; it returns the int result (ignored for void methods).
using HostMethod = std::function<int(const std::vector<JniArg>&)>;

// What a successful lookup found. Copyable; it stays valid after the table changes because it
// holds its own copy of a table entry.
struct JniMethodInfo {
    std::string classPath;
    std::string methodName;
    std::string signature;
    bool found = false;
    std::shared_ptr<JniBackend> backend; // the VM backend that answered, or null for the table
    void* classRef = nullptr;            // the backend's handles
    void* methodId = nullptr;
    HostMethod hostMethod; // when the table answered
};

class JniHelper {
public:
    // Finds a static method by class path ("puzzle/game/x/Host"), name and JNI signature
    // ("()V", "(ILjava/lang/String;)I"). Asks the VM backend first, then the host-method
    // table. A method missing from both is a failed lookup (false); it is logged once.
    static bool getStaticMethodInfo(JniMethodInfo& info, const std::string& classPath,
                                    const std::string& methodName, const std::string& signature);
    // The same lookup without the log line for a missing method, for a caller that needs a
    // set of methods together and says in one line of its own which ones the host lacks.
    static bool findStaticMethodInfo(JniMethodInfo& info, const std::string& classPath,
                                     const std::string& methodName, const std::string& signature);

    // Calls a found method. Arguments are int, bool, float or string, matched against the
    // signature; a mismatch, an unfound method or a call of the wrong result kind calls
    // nothing (and logs). callStaticIntMethod returns 0 then.
    template <typename... Args>
    static void callStaticVoidMethod(const JniMethodInfo& info, Args&&... args) {
        callVoid(info, {toJniArg(std::forward<Args>(args))...});
    }
    template <typename... Args>
    static int callStaticIntMethod(const JniMethodInfo& info, Args&&... args) {
        return callInt(info, {toJniArg(std::forward<Args>(args))...});
    }

    static void callVoid(const JniMethodInfo& info, const std::vector<JniArg>& args);
    static int callInt(const JniMethodInfo& info, const std::vector<JniArg>& args);

    // Drops the backend's handles in info (a no-op for table entries).
    static void releaseMethodInfo(JniMethodInfo& info);

    // The in-process table the desktop host and tests fill. Registering the same class,
    // name and signature again replaces the entry.
    static void registerHostMethod(const std::string& classPath, const std::string& methodName,
                                   const std::string& signature, HostMethod method);
    static void clearHostMethods();

    // Installs (or, with an empty pointer, removes) the VM backend.
    static void setBackend(std::unique_ptr<JniBackend> backend);
};

} // namespace eng
