# `losar --help` and `losar --version` answer on the terminal and end, with no display to open a
# window on (and so no window to open). Run as `cmake -P` with LOSAR set to the program.
if(NOT DEFINED LOSAR)
    message(FATAL_ERROR "LOSAR is not set")
endif()

set(FAILURES 0)
function(ask expected_out)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
                "${LOSAR}" ${ARGN}
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
    if(NOT rc STREQUAL "0")
        message(SEND_ERROR "losar ${ARGN}: exit ${rc}\n${err}")
    elseif(NOT out MATCHES "${expected_out}")
        message(SEND_ERROR "losar ${ARGN}: unexpected output\n${out}")
    elseif(NOT err STREQUAL "")
        message(SEND_ERROR "losar ${ARGN}: wrote to standard error\n${err}")
    endif()
endfunction()

ask("^losar [0-9]+\\.[0-9]+\\.[0-9]+\n$" --version)
ask("^losar [0-9]+\\.[0-9]+\\.[0-9]+\n$" -v)
ask("^Použití: losar \\[SOUBOR\\.stp \\| SOUBOR\\.wyn\\]\n.*SOUBOR\\.wyn .*--version" --help)
ask("^Použití: losar " -h)
# Asked before a file name, the answer wins; the file is not opened.
ask("^Použití: losar " --help system.stp)
