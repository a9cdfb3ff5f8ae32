# The tree's Android branch, configured over the prefix the dependency test built: ANDROID is
# set by hand here (the NDK's toolchain sets it on a real cross build) and the host's compiler
# stands in for the NDK's, so this shows what the branch selects and where it finds its
# libraries, not that the NDK compiles it. It must define the library and what it links, and
# no desktop program, asset generator, test or fuzzer; every library pkg-config finds for it
# must come from the prefix, and nothing may name SDL.
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DPREFIX=... -P AndroidTreeConfigures.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT IS_DIRECTORY "${PREFIX}/lib/pkgconfig")
    message(FATAL_ERROR "no prefix at ${PREFIX}: AndroidDependenciesBuildFromDebianSources "
                        "makes it")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
file(WRITE "${WORK_DIR}/.cmake/api/v1/query/codemodel-v2" "")
execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${WORK_DIR}" -DANDROID=ON
            "-DTILMORAN_ANDROID_DEPS=${PREFIX}"
    RESULT_VARIABLE configured OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT configured EQUAL 0)
    message(FATAL_ERROR "configuring the Android branch failed:\n${output}")
endif()

file(GLOB indexes "${WORK_DIR}/.cmake/api/v1/reply/index-*.json")
list(GET indexes 0 index)
file(READ "${index}" text)
string(JSON codemodel GET "${text}" reply codemodel-v2 jsonFile)
file(READ "${WORK_DIR}/.cmake/api/v1/reply/${codemodel}" text)
string(JSON targets GET "${text}" configurations 0 targets)
string(JSON count LENGTH "${targets}")
math(EXPR last "${count} - 1")
set(names "")
foreach(i RANGE ${last})
    string(JSON name GET "${targets}" ${i} name)
    list(APPEND names "${name}")
endforeach()
if(NOT "tilmoran_jni" IN_LIST names)
    message(FATAL_ERROR "the Android branch defines no tilmoran_jni; its targets: ${names}")
endif()
foreach(name IN LISTS names)
    if(name MATCHES "^(tilmoran|tilmoran_demo|assetgen.*|assets|asset_files)$|test|fuzz|bench")
        message(FATAL_ERROR "the Android branch builds ${name}, which does not go on a device")
    endif()
endforeach()

file(STRINGS "${WORK_DIR}/CMakeCache.txt" found REGEX "^pkgcfg_lib_[^:]*:FILEPATH=")
foreach(entry IN LISTS found)
    string(REGEX REPLACE "^[^=]*=" "" path "${entry}")
    get_filename_component(file "${path}" NAME)
    # GLESv2, EGL, zlib and libm are the system's own (the NDK's sysroot on a device); libm is
    # named by HarfBuzz's pkg-config file for static linking.
    if(file MATCHES "^lib(GLESv2|EGL|z|m)[.]")
        continue()
    endif()
    if(NOT path MATCHES "^${PREFIX}/")
        message(FATAL_ERROR "the Android branch found ${path} outside the prefix (${entry})")
    endif()
endforeach()
file(READ "${WORK_DIR}/CMakeCache.txt" cache)
if(cache MATCHES "[^\n]*SDL[^\n]*")
    message(FATAL_ERROR "the Android branch looked for SDL: ${CMAKE_MATCH_0}")
endif()
message(STATUS "targets: ${names}")
