// A Java VM made in a test process, with the tests' compiled Java host on its class path.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace testvm {

// Creates the VM under -Xcheck:jni and hands it to the engine with these classes resolved;
// null when none can be made. Call it once per process (keep the result in a static): a VM
// cannot be created again once destroyed, so it lives until exit.
JavaVM* createTestVm(const std::string& classPath, const std::vector<std::string>& classes);

} // namespace testvm
