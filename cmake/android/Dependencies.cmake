# The libraries of scripts/sources.txt marked `android`, each unpacked at its pin (at configure
# time, through scripts/fetch-source, which scripts/web shares) and built as an external
# project into ${deps_prefix}. Every one installs its headers, a static library and a
# pkg-config file there, so the game finds them by the names the desktop build uses:
#
#   pkg-config                 freetype2   harfbuzz   libpng (libpng16)   libjpeg   jsoncpp
#   find_package (module)      Freetype               PNG                 JPEG
#   find_package (config file)             harfbuzz
#
# What the NDK provides itself (liblog, libGLESv2, libEGL, libz, jni.h) is taken from its
# sysroot; only pkg-config files naming zlib, GLESv2 and EGL are written beside the others
# (below), since the NDK ships none.

# Only what the game uses, and nothing that would need a library the NDK lacks.
set(freetype_options
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON
    -DFT_DISABLE_BROTLI=ON)
# Its locks are then std::mutex (libc++'s, over the same pthreads): its own search for Threads
# would leave Threads::Threads in its CMake config file without finding it for the consumer.
# Its CMake file names the include folder before it has defined it, so its config file would
# point at "/harfbuzz" unless the folder is given.
set(harfbuzz_options
    -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF
    -DHB_HAVE_GRAPHITE2=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF
    -DCMAKE_DISABLE_FIND_PACKAGE_Threads=ON -DCMAKE_INSTALL_INCLUDEDIR:PATH=include)
set(harfbuzz_depends freetype)
# libpng takes zlib from the NDK's sysroot (the host's zlib1g-dev in a host build). Its NEON
# filters follow its own defaults: on for arm64-v8a, off for armeabi-v7a (whose "check" would
# need the NDK's cpufeatures module).
set(libpng1.6_options -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF)
# The libjpeg 6b interface, as Debian's libjpeg62-turbo. SIMD where the target has it: NEON on
# the arm ABIs; on x86_64 it needs nasm on the build machine, and without it libjpeg-turbo
# builds its plain C code (and says so in its configure log).
set(libjpeg-turbo_options
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF)
set(libjsoncpp_options
    -DJSONCPP_WITH_TESTS=OFF -DJSONCPP_WITH_POST_BUILD_UNITTEST=OFF -DBUILD_STATIC_LIBS=ON
    -DBUILD_OBJECT_LIBS=OFF -DJSONCPP_WITH_CMAKE_PACKAGE=OFF -DJSONCPP_WITH_PKGCONFIG_SUPPORT=ON)

file(STRINGS "${tilmoran_root}/scripts/sources.txt" pins REGEX "^[^#].*[ \t]android([ \t]|$)")
set(tilmoran_dependencies "")
foreach(line IN LISTS pins)
    string(REGEX MATCHALL "[^ \t]+" fields "${line}")
    list(GET fields 0 package)
    list(GET fields 1 version)
    if(NOT DEFINED ${package}_options)
        message(FATAL_ERROR "scripts/sources.txt names ${package} for Android, which has no "
                            "build options in cmake/android/Dependencies.cmake")
    endif()
    message(STATUS "Source of ${package} ${version}")
    execute_process(
        COMMAND "${tilmoran_root}/scripts/fetch-source" "${package}" "${TILMORAN_SOURCE_CACHE}"
        OUTPUT_VARIABLE source_dir OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE fetched)
    if(NOT fetched EQUAL 0 OR NOT IS_DIRECTORY "${source_dir}")
        message(FATAL_ERROR "Could not unpack Debian's source package ${package} ${version} "
                            "(what apt said is in ${TILMORAN_SOURCE_CACHE}/logs/)")
    endif()
    ExternalProject_Add(${package}
        SOURCE_DIR "${source_dir}"
        BINARY_DIR "${CMAKE_BINARY_DIR}/deps/${package}"
        CMAKE_ARGS ${common_args} -DCMAKE_BUILD_TYPE=Release ${${package}_options}
        DEPENDS ${${package}_depends}
        LOG_CONFIGURE ON LOG_BUILD ON LOG_INSTALL ON LOG_OUTPUT_ON_FAILURE ON)
    ExternalProject_Add_Step(${package} static_pkg_config DEPENDEES install
        COMMAND "${CMAKE_COMMAND}" -DDIR=${deps_prefix}/lib/pkgconfig
                -P "${CMAKE_CURRENT_SOURCE_DIR}/StaticPkgConfig.cmake")
    list(APPEND tilmoran_dependencies ${package})
endforeach()

# pkg-config files for the system's own libraries that the NDK's sysroot (or, in a host build,
# the build machine) provides without any: libpng's names zlib, the drawing backend asks for
# glesv2 and egl. The compiler finds the libraries themselves in its sysroot.
foreach(name z GLESv2 EGL)
    set(pc_name "${name}")
    if(name STREQUAL "z")
        set(pc_name zlib)
    endif()
    string(TOLOWER "${pc_name}" pc_name)
    file(WRITE "${deps_prefix}/lib/pkgconfig/${pc_name}.pc"
         "Name: ${pc_name}\nDescription: lib${name} of the toolchain's system libraries\n"
         "Version: 0\nLibs: -l${name}\nCflags:\n")
endforeach()
