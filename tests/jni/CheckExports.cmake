# Lists the dynamic symbols LIBRARY defines and fails unless they are exactly what a host app
# calls: JNI_OnLoad and the JNIHelper natives, whose names start with HELPER_PREFIX.
execute_process(COMMAND "${NM}" -D --defined-only "${LIBRARY}"
    OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot list the symbols of ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(found "")
foreach(line IN LISTS lines)
    string(REGEX REPLACE "^.* " "" symbol "${line}")
    list(APPEND found "${symbol}")
endforeach()
list(SORT found)
set(expected
    JNI_OnLoad
    ${HELPER_PREFIX}SendInfo
    ${HELPER_PREFIX}onRewardVideoClosed
    ${HELPER_PREFIX}onRewardVideoComplete
    ${HELPER_PREFIX}onRewardVideoReady)
list(SORT expected)
if(NOT found STREQUAL expected)
    message(FATAL_ERROR "exported: ${found}\nexpected: ${expected}")
endif()
message(STATUS "exports: ${found}")
