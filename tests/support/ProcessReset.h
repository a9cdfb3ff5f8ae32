// What ends with a process, for tests that launch the game several times in one: the service
// singletons, their once-per-run flags, the store and the host's methods.
#pragma once

namespace testsupport {

void forgetProcess();

} // namespace testsupport
