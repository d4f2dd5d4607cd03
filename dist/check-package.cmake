# Run as `cmake -P` with BUILD (the build tree), WORK (a scratch folder, emptied here) and APP_ID:
# builds the Debian package with CPack, unpacks it into a throwaway root with dpkg-deb and checks
# that the files land where the desktop expects them and that the dependencies were found.
foreach(var BUILD WORK APP_ID)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${CMAKE_CPACK_COMMAND}" --config "${BUILD}/CPackConfig.cmake" -B "${WORK}/out"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cpack failed:\n${out}${err}")
endif()
file(GLOB debs "${WORK}/out/losar_*.deb")
list(LENGTH debs n)
if(NOT n EQUAL 1)
    message(FATAL_ERROR "expected one losar_*.deb, found: ${debs}")
endif()

execute_process(COMMAND dpkg-deb -x "${debs}" "${WORK}/root" RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "dpkg-deb -x failed: ${err}")
endif()

set(FAILURES 0)
foreach(path usr/bin/losar usr/bin/losar-cli
             usr/share/applications/${APP_ID}.desktop
             usr/share/metainfo/${APP_ID}.metainfo.xml
             usr/share/mime/packages/${APP_ID}.xml
             usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg
             usr/share/icons/hicolor/48x48/apps/${APP_ID}.png
             usr/share/man/man1/losar.1)
    if(NOT EXISTS "${WORK}/root/${path}")
        message(SEND_ERROR "FAILED: ${path} is not in the package")
        math(EXPR FAILURES "${FAILURES} + 1")
    endif()
endforeach()

execute_process(COMMAND dpkg-deb -f "${debs}" Package Depends OUTPUT_VARIABLE fields RESULT_VARIABLE rc)
foreach(want "Package: losar" "libqt6widgets6" "libqt6core6" "qt6-qpa-plugins")
    string(FIND "${fields}" "${want}" at)
    if(NOT rc EQUAL 0 OR at LESS 0)
        message(SEND_ERROR "FAILED: the package fields lack ${want}:\n${fields}")
        math(EXPR FAILURES "${FAILURES} + 1")
    endif()
endforeach()

if(FAILURES GREATER 0)
    message(FATAL_ERROR "${FAILURES} check(s) failed")
endif()
