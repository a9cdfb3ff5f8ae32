# The Android build's libraries, built by its own superbuild (cmake/android) from Debian's
# source packages, but with this machine's compiler: no NDK is needed to show that every recipe
# configures, builds and installs a static library and a pkg-config file into the prefix, and
# that a program finding them the way the Android tree does links them all and uses them.
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DSOURCE_CACHE=... -DFONT=... [-DLAUNCHER=ccache]
#         -P AndroidDependencies.cmake
cmake_minimum_required(VERSION 3.25)

function(run what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output
                    ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${what} failed (${status}):\n${output}")
    endif()
    set(output "${output}" PARENT_SCOPE)
endfunction()

set(launchers "")
if(LAUNCHER)
    set(launchers -DCMAKE_C_COMPILER_LAUNCHER=${LAUNCHER} -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER})
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
run("configuring the superbuild for this machine"
    "${CMAKE_COMMAND}" -S "${SOURCE_DIR}/cmake/android" -B "${WORK_DIR}/superbuild"
    -DTILMORAN_ANDROID_DEPS_ONLY=ON "-DTILMORAN_SOURCE_CACHE=${SOURCE_CACHE}" ${launchers})
run("building the libraries" "${CMAKE_COMMAND}" --build "${WORK_DIR}/superbuild" -j 2)

set(prefix "${WORK_DIR}/superbuild/prefix")
foreach(library freetype harfbuzz png16 jpeg jsoncpp)
    if(NOT EXISTS "${prefix}/lib/lib${library}.a")
        message(FATAL_ERROR "the prefix has no lib${library}.a")
    endif()
endforeach()

run("configuring a program against the prefix"
    "${CMAKE_COMMAND}" -S "${SOURCE_DIR}/tests/build/android-deps" -B "${WORK_DIR}/consumer"
    "-DTILMORAN_ROOT=${SOURCE_DIR}" "-DTILMORAN_ANDROID_DEPS=${prefix}" ${launchers})
run("building it" "${CMAKE_COMMAND}" --build "${WORK_DIR}/consumer" -j 2)
foreach(program uses_pkg_config uses_find_modules)
    run("running ${program}" "${WORK_DIR}/consumer/${program}" "${FONT}")
    message(STATUS "${program}:\n${output}")
    # Linked from the prefix's static libraries, not the machine's shared ones.
    run("reading ${program}'s dynamic section" readelf -d "${WORK_DIR}/consumer/${program}")
    if(output MATCHES "lib(freetype|harfbuzz|png|jpeg|jsoncpp)[^ ]*\\.so")
        message(FATAL_ERROR "${program} needs the machine's ${CMAKE_MATCH_0}:\n${output}")
    endif()
endforeach()
