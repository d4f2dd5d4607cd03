# The window program under a limit on the size of a file (ulimit -f 0): its first save, the
# settings of an earlier version copied to their new folder at start, fails with "File too large"
# instead of ending the program with SIGXFSZ. The program runs on until it is stopped, and the
# earlier file stays in use, nothing cut left at the new place.
foreach(var LOSAR WORK)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/home/.config")
set(earlier "[Koszty]\nKoszt zakladu=0.80\n; the player's own line\n")
file(WRITE "${WORK}/home/.config/VANTOR.INI" "${earlier}")

execute_process(
    COMMAND env -u LOSAR_SETTINGS_DIR HOME=${WORK}/home XDG_CONFIG_HOME=${WORK}/home/.config
        XDG_RUNTIME_DIR=${WORK} QT_QPA_PLATFORM=offscreen LANG=C.UTF-8
        sh -c [[ulimit -f 0 && exec timeout -s TERM 4 "$0"]] "${LOSAR}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
# 124: still running when timeout stopped it; 153 would be death by SIGXFSZ.
if(NOT rc EQUAL 124)
    message(FATAL_ERROR "the window program ended with ${rc} under ulimit -f 0, expected to run on (124)\n${err}")
endif()
file(READ "${WORK}/home/.config/VANTOR.INI" kept)
if(NOT kept STREQUAL earlier)
    message(FATAL_ERROR "the earlier settings file changed:\n${kept}")
endif()
file(GLOB_RECURSE made LIST_DIRECTORIES false "${WORK}/home/.config/losar/*" "${WORK}/home/.config/losar/.*")
if(made)
    message(FATAL_ERROR "a save under the limit left [${made}]")
endif()
message(STATUS "ok: the window program runs on under ulimit -f 0")
