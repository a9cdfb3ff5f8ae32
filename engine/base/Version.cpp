/*
 * The version is a string literal, so callers never free it.
 */
#include "engine/base/Version.h"

namespace eng {
const char* getEngineVersion() {
    return "0.1.0";
}
} // namespace eng
