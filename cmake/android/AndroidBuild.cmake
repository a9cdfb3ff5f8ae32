# Settings of the tree configured with the NDK's toolchain (ANDROID is set by it): only the
# library an app loads is built, against the libraries cmake/android built into a prefix. The
# library never links SDL; the app draws on its own surface and plays sound itself.
set(TILMORAN_ANDROID_DEPS "" CACHE PATH
    "Prefix holding the libraries built for this ABI (cmake/android makes it)")
if(NOT IS_DIRECTORY "${TILMORAN_ANDROID_DEPS}/lib/pkgconfig")
    message(FATAL_ERROR "TILMORAN_ANDROID_DEPS (${TILMORAN_ANDROID_DEPS}) holds no libraries "
                        "built for Android; build the library through cmake/android "
                        "(scripts/android does), which makes them first")
endif()

# pkg-config sees the prefix alone, never the build machine's own libraries, on every run of
# CMake (a rerun from the build tool has no environment of ours). Its .pc files name absolute
# paths inside the prefix, which the NDK's find rules accept once the prefix is a find root.
set(ENV{PKG_CONFIG_LIBDIR} "${TILMORAN_ANDROID_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
list(APPEND CMAKE_FIND_ROOT_PATH "${TILMORAN_ANDROID_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${TILMORAN_ANDROID_DEPS}")

# Nothing that runs on the build machine: no tests, benchmarks or fuzzers. The pictures, sounds
# and fonts come from a desktop build's asset generator.
set(TILMORAN_BUILD_TESTS OFF)
set(TILMORAN_BUILD_BENCH OFF)
