# The Java classes of the host app that the native code names: the app's package, its activity
# (whose static methods the game calls) and its JNIHelper (whose natives the library exports),
# and our glue class, shipped in that package. They are values of the build, as the ad ids
# are: the C++ sources take them as compile definitions and the glue class's Java source is
# written from them (platform/android), so a host app with another package is one setting.
set(TILMORAN_HOST_PACKAGE "puzzle.game.quarvel.tilmoran" CACHE STRING
    "Java package of the host app's activity, its JNIHelper and the glue class")
set(TILMORAN_GLUE_CLASS "TilmoranEngine" CACHE STRING
    "Name of the Java glue class the host app ships beside its activity")
# Lower-case letters and digits only, so that the package is a Java package and its JNI
# symbol needs no escapes ("_" would be written "_1").
if(NOT TILMORAN_HOST_PACKAGE MATCHES "^[a-z][a-z0-9]*(\\.[a-z][a-z0-9]*)*$")
    message(FATAL_ERROR "TILMORAN_HOST_PACKAGE must be dotted lower-case names, not "
                        "'${TILMORAN_HOST_PACKAGE}'")
endif()
if(NOT TILMORAN_GLUE_CLASS MATCHES "^[A-Z][A-Za-z0-9]*$")
    message(FATAL_ERROR "TILMORAN_GLUE_CLASS must be a Java class name of letters and digits, "
                        "not '${TILMORAN_GLUE_CLASS}'")
endif()
# The activity and the callback class are named by the host app's own code.
set(TILMORAN_HOST_ACTIVITY "Tilmoran")
set(TILMORAN_HOST_HELPER "JNIHelper")

string(REPLACE "." "/" TILMORAN_HOST_PACKAGE_PATH "${TILMORAN_HOST_PACKAGE}")
string(REPLACE "." "_" host_package_jni "${TILMORAN_HOST_PACKAGE}")
# The start of every exported JNIHelper native's name: Java_<package>_JNIHelper_<method>.
set(TILMORAN_JNI_HELPER_PREFIX "Java_${host_package_jni}_${TILMORAN_HOST_HELPER}_")

add_compile_definitions(
    TILMORAN_HOST_PACKAGE="${TILMORAN_HOST_PACKAGE}"
    TILMORAN_HOST_CLASS="${TILMORAN_HOST_PACKAGE_PATH}/${TILMORAN_HOST_ACTIVITY}"
    TILMORAN_GLUE_CLASS="${TILMORAN_HOST_PACKAGE_PATH}/${TILMORAN_GLUE_CLASS}"
    TILMORAN_JNI_HELPER_PREFIX=${TILMORAN_JNI_HELPER_PREFIX}
)
