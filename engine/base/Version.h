// The engine's version, for logs and --version.
#pragma once

namespace eng {
const char* getEngineVersion();
} // namespace eng
