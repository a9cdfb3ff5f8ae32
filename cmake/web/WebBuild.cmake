# Settings of the web build (CMake run through emcmake, libraries from scripts/web's prefix).
# The game catches the exceptions jsoncpp throws on bad input, which emscripten compiles out
# unless asked to keep them.
add_compile_options(-sDISABLE_EXCEPTION_CATCHING=0)
add_link_options(-sDISABLE_EXCEPTION_CATCHING=0)

# The generated pictures, sounds and fonts are made by the native asset generator; the page
# packs the resource folder of a native build.
set(TILMORAN_WEB_RESOURCES_DIR "${PROJECT_SOURCE_DIR}/build/resources" CACHE PATH
    "Resource folder of a native build, packed into the page's data file")
if(NOT IS_DIRECTORY "${TILMORAN_WEB_RESOURCES_DIR}/ipadhd_en")
    message(FATAL_ERROR "No generated resources in ${TILMORAN_WEB_RESOURCES_DIR}; build the "
                        "native targets 'assets asset_files' first (scripts/web does)")
endif()

# Debian's emcc runs its JavaScript optimiser on node with the acorn parser from the
# node-acorn package, which node finds only through NODE_PATH.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
