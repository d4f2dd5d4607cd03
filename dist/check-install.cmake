# Run as `cmake -P` with BUILD (the build tree), PREFIX (a scratch prefix, emptied here), APP_ID and
# ICON_SIZES: installs the build there and checks what a desktop needs of it.
foreach(var BUILD PREFIX APP_ID ICON_SIZES)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed:\n${out}${err}")
endif()

set(FAILURES 0)
function(fail_check what)
    message(SEND_ERROR "FAILED: ${what}")
    math(EXPR n "${FAILURES} + 1")
    set(FAILURES ${n} PARENT_SCOPE)
endfunction()

set(share "${PREFIX}/share")
set(expected
    bin/losar
    bin/losar-cli
    share/applications/${APP_ID}.desktop
    share/metainfo/${APP_ID}.metainfo.xml
    share/mime/packages/${APP_ID}.xml
    share/icons/hicolor/scalable/apps/${APP_ID}.svg
    share/man/man1/losar.1.gz
    share/man/man1/losar-cli.1.gz
    share/bash-completion/completions/losar-cli
    share/doc/losar/copyright
    share/doc/losar-cli/copyright)
foreach(size ${ICON_SIZES})
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
foreach(path ${expected})
    if(NOT EXISTS "${PREFIX}/${path}")
        fail_check("${path} is not installed")
    endif()
endforeach()

# Every PNG is the size its folder names: read from the IHDR chunk (width and height at bytes 16
# and 20, big-endian).
foreach(size ${ICON_SIZES})
    set(png "${share}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png")
    if(EXISTS "${png}")
        file(READ "${png}" head LIMIT 24 HEX)
        string(SUBSTRING "${head}" 0 16 signature)
        string(SUBSTRING "${head}" 32 8 width)
        string(SUBSTRING "${head}" 40 8 height)
        math(EXPR w "0x${width}")
        math(EXPR h "0x${height}")
        if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT w EQUAL size OR NOT h EQUAL size)
            fail_check("${png}: not a ${size}x${size} PNG (${w}x${h})")
        endif()
    endif()
endforeach()

# The programs run from where they were installed, help included.
execute_process(COMMAND "${PREFIX}/bin/losar-cli" --version RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^losar-cli [0-9.]+\n$")
    fail_check("installed losar-cli --version: ${rc} [${out}]")
endif()

# The desktop entry: the program it starts, its icon, the MIME type it opens and the Czech texts.
file(READ "${share}/applications/${APP_ID}.desktop" desktop)
foreach(line "Exec=losar %f" "Icon=${APP_ID}" "Categories=Game;Utility;" "MimeType=application/x-losar-system;application/x-losar-results;"
             "Name=Losar" "Comment=Systémy sázek na 13 zápasů")
    string(FIND "${desktop}" "\n${line}" at)
    if(at LESS 0)
        fail_check("desktop entry has no line ${line}")
    endif()
endforeach()

# The validators of the desktop (Debian packages desktop-file-utils, appstream, shared-mime-info).
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
    execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${share}/applications/${APP_ID}.desktop"
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    # Hints (such as two main categories, which we want) are no faults; errors and warnings are.
    if(NOT rc EQUAL 0 OR "${out}${err}" MATCHES "(error|warning):")
        fail_check("desktop-file-validate:\n${out}${err}")
    endif()
else()
    message(STATUS "desktop-file-validate not found: desktop entry not validated")
endif()

find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
    execute_process(COMMAND "${APPSTREAMCLI}" validate --no-net "${share}/metainfo/${APP_ID}.metainfo.xml"
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        fail_check("appstreamcli validate:\n${out}${err}")
    endif()
else()
    message(STATUS "appstreamcli not found: metainfo not validated")
endif()

find_program(UPDATE_MIME_DATABASE update-mime-database)
if(UPDATE_MIME_DATABASE)
    execute_process(COMMAND "${UPDATE_MIME_DATABASE}" "${share}/mime"
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        fail_check("update-mime-database:\n${out}${err}")
    else()
        file(READ "${share}/mime/globs2" globs)
        foreach(glob "application/x-losar-system:*.stp" "application/x-losar-results:*.wyn")
            string(FIND "${globs}" "${glob}" at)
            if(at LESS 0)
                fail_check("MIME database has no glob ${glob}")
            endif()
        endforeach()
    endif()
else()
    message(STATUS "update-mime-database not found: MIME types not checked")
endif()

if(FAILURES GREATER 0)
    message(FATAL_ERROR "${FAILURES} check(s) failed")
endif()
