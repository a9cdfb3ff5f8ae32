// The seam for a real Java VM: finds and calls static methods of host classes.
#pragma once

#include "engine/jni/JniArg.h"

#include <string>
#include <vector>

namespace eng {

struct JniMethodInfo;

// Registered by JNI_OnLoad of the shared library once a VM is there. JniHelper asks it first
// and falls back to the in-process host-method table. The handles it needs (class reference,
// method id) go into JniMethodInfo's classRef and methodId.
class JniBackend {
public:
    virtual ~JniBackend() = default;

    virtual bool findStaticMethod(JniMethodInfo& info) = 0;
    virtual void callStaticVoidMethod(const JniMethodInfo& info,
                                      const std::vector<JniArg>& args) = 0;
    virtual int callStaticIntMethod(const JniMethodInfo& info, const std::vector<JniArg>& args) = 0;
    // Lets go of the handles findStaticMethod put into info.
    virtual void release(JniMethodInfo& info) = 0;
};

} // namespace eng
