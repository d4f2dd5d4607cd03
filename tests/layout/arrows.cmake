cmake_minimum_required(VERSION 3.25)
# The include arrows run one way: src/app and src/cli on top, the window folders below them,
# src/ui and src/core at the bottom. A file that includes upwards fails this test, with its name.
#   -DSRC=<source folder>
set(rules
    # folder          may not include
    "core|app ui systems tools results print cli"
    "ui|app systems tools results print cli"
    "systems|app tools results print cli"
    "tools|app print cli"  # the round test opens the history test of results
    "results|app tools print cli"
    "print|app tools results cli"
    "cli|app ui"
)
set(failures "")
foreach(rule IN LISTS rules)
    string(REPLACE "|" ";" fields "${rule}")
    list(GET fields 0 folder)
    list(GET fields 1 forbidden)
    string(REPLACE " " ";" forbidden "${forbidden}")
    file(GLOB_RECURSE files "${SRC}/${folder}/*.h" "${SRC}/${folder}/*.cpp")
    foreach(file IN LISTS files)
        file(STRINGS "${file}" includes REGEX "^#include \"[a-z]+/")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^#include \"([a-z]+)/.*" "\\1" target "${line}")
            if(target IN_LIST forbidden)
                file(RELATIVE_PATH shown "${SRC}" "${file}")
                string(APPEND failures "  ${shown}: ${line}\n")
            endif()
        endforeach()
    endforeach()
endforeach()
if(failures)
    message(FATAL_ERROR "includes against the arrows:\n${failures}")
endif()
