# Run as `cmake -P` with BUILD (the build tree), WORK (a scratch folder, emptied here), APP_ID and
# VERSION: builds the Debian packages with CPack, unpacks each into a throwaway root with dpkg-deb
# and checks that the files land where the desktop expects them, in the package they belong to,
# and that the dependencies were found.
cmake_policy(VERSION 3.25)
foreach(var BUILD WORK APP_ID VERSION)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${CMAKE_CPACK_COMMAND}" -G DEB --config "${BUILD}/CPackConfig.cmake" -B "${WORK}/out"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cpack failed:\n${out}${err}")
endif()

set(FAILURES 0)
function(fail_check what)
    message(SEND_ERROR "FAILED: ${what}")
    math(EXPR n "${FAILURES} + 1")
    set(FAILURES ${n} PARENT_SCOPE)
endfunction()

set(cli_files
    usr/bin/losar-cli
    usr/share/man/man1/losar-cli.1.gz
    usr/share/bash-completion/completions/losar-cli
    usr/share/doc/losar-cli/copyright
    usr/share/doc/losar-cli/changelog.gz)
set(gui_files
    usr/bin/losar
    usr/share/applications/${APP_ID}.desktop
    usr/share/metainfo/${APP_ID}.metainfo.xml
    usr/share/mime/packages/${APP_ID}.xml
    usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg
    usr/share/icons/hicolor/48x48/apps/${APP_ID}.png
    usr/share/man/man1/losar.1.gz
    usr/share/doc/losar/copyright
    usr/share/doc/losar/changelog.gz)

foreach(pair cli:losar-cli gui:losar)
    string(REPLACE ":" ";" pair ${pair})
    list(GET pair 0 kind)
    list(GET pair 1 package)
    file(GLOB deb "${WORK}/out/${package}_${VERSION}_*.deb")
    list(LENGTH deb n)
    if(NOT n EQUAL 1)
        fail_check("expected one ${package}_${VERSION}_*.deb in ${WORK}/out, found: ${deb}")
        continue()
    endif()
    set(root "${WORK}/root-${package}")
    execute_process(COMMAND dpkg-deb -x "${deb}" "${root}" RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        fail_check("dpkg-deb -x ${deb}: ${err}")
        continue()
    endif()
    foreach(path ${${kind}_files})
        if(NOT EXISTS "${root}/${path}")
            fail_check("${path} is not in ${package}")
        endif()
    endforeach()
    # Nothing of the other package's: the two can be installed side by side.
    foreach(other cli gui)
        if(NOT other STREQUAL kind)
            foreach(path ${${other}_files})
                if(EXISTS "${root}/${path}")
                    fail_check("${path} is in ${package} too")
                endif()
            endforeach()
        endif()
    endforeach()
    execute_process(COMMAND dpkg-deb -f "${deb}" Package Section Depends Recommends
        OUTPUT_VARIABLE fields_${kind} RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        fail_check("dpkg-deb -f ${deb}")
    endif()
endforeach()

# The tool needs Qt Core and no window library; the window program needs the tool, the fonts its
# windows are laid out in and printing names, and the platform plugins, and recommends Wayland.
foreach(want "Package: losar-cli\n" "Section: utils" "libqt6core6")
    string(FIND "${fields_cli}" "${want}" at)
    if(at LESS 0)
        fail_check("losar-cli lacks ${want}:\n${fields_cli}")
    endif()
endforeach()
foreach(unwanted libqt6gui6 libqt6widgets6 libqt6printsupport6 fonts-liberation fonts-dejavu-core)
    string(FIND "${fields_cli}" "${unwanted}" at)
    if(NOT at LESS 0)
        fail_check("losar-cli depends on ${unwanted}:\n${fields_cli}")
    endif()
endforeach()
foreach(want "Package: losar\n" "Section: utils" "libqt6widgets6" "libqt6core6" "qt6-qpa-plugins"
             "losar-cli (= ${VERSION})" "fonts-liberation" "fonts-dejavu-core" "Recommends: qt6-wayland")
    string(FIND "${fields_gui}" "${want}" at)
    if(at LESS 0)
        fail_check("losar lacks ${want}:\n${fields_gui}")
    endif()
endforeach()

if(FAILURES GREATER 0)
    message(FATAL_ERROR "${FAILURES} check(s) failed")
endif()
