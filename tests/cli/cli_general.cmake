# losar-cli without a command: help, version, and a missing or unknown command.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

execute_process(COMMAND "${CLI}" --help RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
    fail_check("--help: exit ${rc}, stderr [${err}]")
endif()
foreach(word generate info columns join test cost --pattern --ones --draws --twos --guarantee --output
        --selected --results --price --version chances --odds --prizes)
    string(FIND "${out}" "${word}" at)
    if(at LESS 0)
        fail_check("--help does not mention ${word}")
    endif()
endforeach()
# Exit code 1 is more than "no combination": an empty system and a join beyond the capacity too.
foreach(code
        "  0 úspěch\n"
        "  1 není co vytvořit: žádná kombinace (generate), prázdný systém (test, cost,\n    filter, analyze, chances), žádná vybraná kombinace (print), spojení nad\n    kapacitu 400002 kombinací (join); nic nebylo zapsáno; verify: záruka neplatí\n"
        "  2 chybný argument; nic nebylo přečteno ani zapsáno\n"
        "  3 soubor nelze přečíst nebo zapsat, nebo to není soubor systému, výsledků\n    či odhadů nebo platný soubor pravidel; nic nebylo zapsáno\n")
    string(FIND "${out}" "${code}" at)
    if(at LESS 0)
        fail_check("--help does not say [${code}]")
    endif()
endforeach()
check(NAME "-h is --help" EXIT 0 OUT "${out}" ARGS -h)

check(NAME "version" EXIT 0 OUT "losar-cli ${VERSION}\n" ARGS --version)
check(NAME "-v is --version" EXIT 0 OUT "losar-cli ${VERSION}\n" ARGS -v)

check(NAME "no command" EXIT 2
    ERR "Chybí příkaz; příkazy jsou ${COMMANDS}. Nápověda: losar-cli --help\n")
check(NAME "unknown command" EXIT 2
    ERR "Neznámý příkaz „frobnicate“; příkazy jsou ${COMMANDS}.\n"
    ARGS frobnicate x.stp)
check(NAME "commands are case-sensitive" EXIT 2
    ERR "Neznámý příkaz „INFO“; příkazy jsou ${COMMANDS}.\n"
    ARGS INFO x.stp)
check(NAME "unknown option before the command" EXIT 2 ERR "Neznámá volba -x. Nápověda: losar-cli --help\n"
    ARGS -x info x.stp)

finish()
