#!/bin/sh
# scripts/android names what is wrong with its arguments or the NDK before it installs,
# fetches or builds anything.
top=$1
status=0
check() {
    expected_code=$1 expected=$2
    shift 2
    output=$(env "$@" 2>&1)
    code=$?
    case "$code:$output" in
    $expected_code:$expected) ;;
    *) echo "$*: status $code, said: $output"; status=1 ;;
    esac
}
check 1 "scripts/android: ANDROID_NDK_HOME is not set; point it at an Android NDK,"* \
    -u ANDROID_NDK_HOME "$top/scripts/android"
check 1 "scripts/android: ANDROID_NDK_HOME ($top) is not an Android NDK: it has no build/cmake/android.toolchain.cmake" \
    ANDROID_NDK_HOME="$top" "$top/scripts/android"
check 2 "scripts/android: --platform 19: the library needs API level 21 or later" \
    ANDROID_NDK_HOME="$top" "$top/scripts/android" --platform 19
check 2 "scripts/android: --abi wants arm64-v8a, armeabi-v7a, x86_64 or x86" \
    "$top/scripts/android" --abi mips
check 2 "scripts/android: --stl wants c++_static or c++_shared" "$top/scripts/android" --stl gnustl
check 2 "scripts/android: --jobs wants a positive number" "$top/scripts/android" --jobs 0
exit $status
