# Each layer of the code is a library whose headers are reachable only from itself and from the
# layers above it. A layer's folder is linked into an include root of its own under the build
# tree, and that root is the only include directory the library publishes; a library sees
# the roots of the libraries it links and nothing else. So an include that points upwards,
# or sideways into a layer the library does not link, is a missing file at compile time rather
# than a dependency that slips in unnoticed (the project's source folder itself is on no
# include path).

set(TILMORAN_LAYER_ROOTS "${CMAKE_BINARY_DIR}/layers")

# tilmoran_layer_root(TARGET FOLDER [PUBLIC|PRIVATE|INTERFACE]): makes FOLDER (a path relative
# to the source tree, such as "game/views") includable as "FOLDER/..." by TARGET and, unless
# PRIVATE, by whatever links it.
function(tilmoran_layer_root target folder)
    set(scope PUBLIC)
    if(ARGC GREATER 2)
        set(scope ${ARGV2})
    endif()
    set(root "${TILMORAN_LAYER_ROOTS}/${target}")
    set(link "${root}/${folder}")
    get_filename_component(parent "${link}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    if(NOT EXISTS "${link}")
        file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${link}" SYMBOLIC)
    endif()
    target_include_directories(${target} ${scope} "${root}")
endfunction()

# tilmoran_layer(TARGET FOLDER SOURCES... [LINKS libs...]): the static library of one layer.
function(tilmoran_layer target folder)
    cmake_parse_arguments(LAYER "" "" "SOURCES;LINKS" ${ARGN})
    add_library(${target} STATIC ${LAYER_SOURCES})
    set_target_properties(${target} PROPERTIES LINKER_LANGUAGE CXX)
    tilmoran_layer_root(${target} "${folder}")
    if(LAYER_LINKS)
        target_link_libraries(${target} PUBLIC ${LAYER_LINKS})
    endif()
endfunction()

# Tests and benchmarks include their own helpers by their path under tests/ ("tests/support/...");
# everything else they reach through the libraries they link.
function(tilmoran_test_includes target)
    tilmoran_layer_root(${target} tests PRIVATE)
endfunction()
