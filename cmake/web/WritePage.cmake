cmake_minimum_required(VERSION 3.20)
# Writes the page's own files beside what emcc and the file packager wrote, once those are
# there:  cmake -DSHELL=platform/web/shell -DOUT=build/web -P WritePage.cmake
# The page learns each download's size (its loading screen counts bytes against them) and the
# service worker the build's version (the digest of every file it keeps), so a changed build
# is fetched anew and an unchanged one is not.
set(downloads tilmoran.wasm tilmoran.data tilmoran-cn.data)
set(versioned tilmoran.js tilmoran.wasm tilmoran.data tilmoran-cn.js tilmoran-cn.data)
set(copied page.js manifest.webmanifest icon.svg)

set(files_json "")
foreach(name IN LISTS downloads)
    file(SIZE "${OUT}/${name}" size)
    string(APPEND files_json "\"${name}\": ${size}, ")
endforeach()
string(REGEX REPLACE ", $" "" files_json "${files_json}")
set(files_json "{${files_json}}")

set(digests "")
foreach(name IN LISTS versioned copied)
    if(name IN_LIST copied)
        file(SHA256 "${SHELL}/${name}" digest)
    else()
        file(SHA256 "${OUT}/${name}" digest)
    endif()
    string(APPEND digests "${digest}")
endforeach()
file(SHA256 "${SHELL}/tilmoran.html" digest)
string(APPEND digests "${digest}${files_json}")
file(SHA256 "${SHELL}/sw.js" digest)
string(APPEND digests "${digest}")
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 version)

file(READ "${SHELL}/tilmoran.html" html)
string(REPLACE "@TILMORAN_FILES@" "${files_json}" html "${html}")
string(REPLACE "@TILMORAN_VERSION@" "${version}" html "${html}")
file(WRITE "${OUT}/tilmoran.html" "${html}")
file(READ "${SHELL}/sw.js" worker)
string(REPLACE "@TILMORAN_VERSION@" "${version}" worker "${worker}")
file(WRITE "${OUT}/sw.js" "${worker}")
foreach(name IN LISTS copied)
    configure_file("${SHELL}/${name}" "${OUT}/${name}" COPYONLY)
endforeach()
