// Calls of the host activity's static methods: one lookup, one call, failure as a plain value.
#pragma once

namespace hostbridge {

// The host class whose static methods the library calls (cmake/HostClasses.cmake).
inline constexpr const char* kHostClass = TILMORAN_HOST_CLASS;

// Calls the host's "()V" method; does nothing when the host lacks it.
void callVoid(const char* methodName);
// Calls the host's "()I" method and tells whether it answered non-zero; false when the host
// lacks it.
bool callBool(const char* methodName);

} // namespace hostbridge
