// What ends with a process, for tests that launch the game several times in one.
#include "tests/support/ProcessReset.h"

#include "data/UserData.h"
#include "engine/jni/JniHelper.h"
#include "engine/store/UserDefault.h"
#include "services/LanUtils.h"
#include "services/SoundUtils.h"

namespace testsupport {

void forgetProcess() {
    UserData::destroyInstance();
    LanUtils::destroyInstance();
    SoundUtils::resetSoundInit();
    eng::UserDefault::destroyInstance();
    eng::JniHelper::clearHostMethods();
}

} // namespace testsupport
