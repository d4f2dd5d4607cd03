# losar-cli without a command: help, version, and a missing or unknown command. Then what every
# command shares: standard output that cannot take the text (a full disk, /dev/full, closed),
# standard input closed, and pipes.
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

# The parser's headings and messages are Czech whether Qt's translations are installed or not: a
# copy of the tool beside a qt.conf that points Qt's translations at nothing says the same.
foreach(where installed none)
    set(tool "${CLI}")
    if(where STREQUAL "none")
        file(MAKE_DIRECTORY "${WORK}/bare")
        file(COPY "${CLI}" DESTINATION "${WORK}/bare")
        file(WRITE "${WORK}/bare/qt.conf" "[Paths]\nTranslations=${WORK}/bare/no-translations\n")
        get_filename_component(name "${CLI}" NAME)
        set(tool "${WORK}/bare/${name}")
    endif()
    execute_process(COMMAND "${tool}" --help RESULT_VARIABLE rc OUTPUT_VARIABLE help ERROR_VARIABLE err)
    # Windows names the program by its whole path, losar-cli.exe.
    if(NOT rc EQUAL 0 OR NOT help MATCHES "^Použití: [^\n]*losar-cli(\\.exe)? \\[volby\\] příkaz \\[soubory\\]\n")
        fail_check("--help, translations ${where}: exit ${rc}, first line not Czech:\n${help}")
    endif()
    foreach(heading "\nVolby:\n" "\nArgumenty:\n")
        string(FIND "${help}" "${heading}" at)
        if(at LESS 0)
            fail_check("--help, translations ${where}: no heading [${heading}]")
        endif()
    endforeach()
    foreach(english "Usage:" "Options:" "Arguments:" "[options]" "Displays")
        string(FIND "${help}" "${english}" at)
        if(NOT at LESS 0)
            fail_check("--help, translations ${where}: English [${english}]")
        endif()
    endforeach()
    execute_process(COMMAND "${tool}" generate --pattern RESULT_VARIABLE rc OUTPUT_VARIABLE out2 ERROR_VARIABLE err)
    if(NOT rc EQUAL 2 OR NOT err STREQUAL "Za volbou --pattern chybí hodnota.\n")
        fail_check("missing value, translations ${where}: exit ${rc}, stderr [${err}]")
    endif()
    execute_process(COMMAND "${tool}" --help=1 RESULT_VARIABLE rc OUTPUT_VARIABLE out2 ERROR_VARIABLE err)
    if(NOT rc EQUAL 2 OR NOT err STREQUAL "Volba --help hodnotu nemá.\n")
        fail_check("unexpected value, translations ${where}: exit ${rc}, stderr [${err}]")
    endif()
endforeach()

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

# --- Standard output that cannot take the text ---------------------------------------------------

fixture(sys_small)
fixture(hist_two)
set(TWO "#102,#102,1,1,1,1,1,1,1,1,1,1,1")

# The reason is the system's (in Czech where Qt's translations are installed): one line, once.
set(CANNOT_PRINT "Soubor nelze zapsat: standardní výstup \\([^\n]+\\)\n$")
set(FULL "^${CANNOT_PRINT}")
set(CLOSED "${FULL}")
# Each command that prints: the text, a report, or a file given as "-" (arguments apart at "|").
foreach(command
        "--help"
        "--version"
        "info|${WORK}/sys_small.stp"
        "columns|${WORK}/sys_small.stp"
        "export|${WORK}/sys_small.stp"
        "export|${WORK}/sys_small.stp|-o|-"
        "results|${WORK}/hist_two.stp"
        "results|${WORK}/hist_two.stp|--stats"
        "test|${WORK}/sys_small.stp|--results|1111111111111"
        "generate|--pattern|${TWO}|-o|-"
        "print|test|--pdf|-")
    string(REPLACE "|" " " shown "${command}")
    string(REPLACE "|" ";" arguments "${command}")
    # With the file on standard output, the report is on standard error before the message.
    set(report "")
    if(command MATCHES "^generate")
        set(report "columns\t9\n")
    elseif(command MATCHES "^print")
        set(report "pages\t1\n")
    endif()
    set(full "^${report}${CANNOT_PRINT}")
    set(closed "${full}")
    shell(NAME "${shown} to /dev/full" EXIT 3 ERR_MATCH "${full}" SCRIPT [[cli=$1 && shift 2 && "$cli" "$@" >/dev/full]]
        ARGS ${arguments})
    shell(NAME "${shown} with standard output closed" EXIT 3 ERR_MATCH "${closed}"
        SCRIPT [[cli=$1 && shift 2 && "$cli" "$@" >&-]] ARGS ${arguments})
endforeach()

# A command whose file is written whole still says that its report could not be printed; the file
# never shares a descriptor with the closed standard output.
file(REMOVE "${WORK}/closed.stp")
shell(NAME "generate -o FILE with standard output closed" EXIT 3 ERR_MATCH "${CLOSED}"
    SCRIPT [["$1" generate --pattern "$3" -o "$2/closed.stp" >&-]] ARGS "${TWO}")
expect_file("${WORK}/closed.stp" gen_two_mixed)
shell(NAME "generate -o /dev/stdout with standard output closed" EXIT 3
    ERR_MATCH "^Soubor nelze zapsat: /dev/stdout \\([^\n]+\\)\n$"
    SCRIPT [["$1" generate --pattern "$3" -o /dev/stdout >&-]] ARGS "${TWO}")
# Nothing printed, nothing to fail.
shell(NAME "export -o FILE with standard output closed" EXIT 0
    SCRIPT [["$1" export "$2/sys_small.stp" -o "$2/closed.txt" >&-]])
file(READ "${WORK}/closed.txt" text)
if(NOT text STREQUAL "102(10)(12)(02)(102)()11111\n2012012012012\n")
    fail_check("export -o FILE with standard output closed wrote [${text}]")
endif()
# Every write succeeds, and only the close says the text did not reach the file (as a network or
# FUSE file system may): the command fails with exit 3 and says so, whatever it printed.
# The failing close is a preload of Linux's dynamic loader.
if(NOT WINDOWS)
    foreach(command "info|${WORK}/sys_small.stp" "export|${WORK}/sys_small.stp" "generate|--pattern|${TWO}|-o|-")
        string(REPLACE "|" " " shown "${command}")
        string(REPLACE "|" ";" arguments "${command}")
        set(report "")
        if(command MATCHES "^generate")
            set(report "columns\t9\n")
        endif()
        file(REMOVE "${WORK}/close_fails.txt")
        shell(NAME "${shown}: the close of standard output fails" EXIT 3 ERR_MATCH "^${report}${CANNOT_PRINT}"
            SCRIPT [[cli=$1 work=$2 preload=$3 && shift 3 && LD_PRELOAD=$preload ASAN_OPTIONS=verify_asan_link_order=0 "$cli" "$@" > "$work/close_fails.txt"]]
            ARGS "${CLOSE_FAILS}" ${arguments})
        file(SIZE "${WORK}/close_fails.txt" size)
        if(size EQUAL 0)
            fail_check("${shown}: the close of standard output fails: nothing was written before it")
        endif()
    endforeach()
endif()
# A pipe that sends exactly the largest rules file, pauses, then one byte more: the pause is no end
# of the file, so the file is too large and refused; the same bytes without the last one pass.
set(rules_limit 65536)
string(REPEAT "#" 1000 comment)
file(WRITE "${WORK}/limit_rules.txt" "changes 0-12\n")
foreach(i RANGE 1 64)
    file(APPEND "${WORK}/limit_rules.txt" "${comment}\n")
endforeach()
file(SIZE "${WORK}/limit_rules.txt" size)
math(EXPR pad "${rules_limit} - ${size} - 1")
string(REPEAT "#" ${pad} padding)
file(APPEND "${WORK}/limit_rules.txt" "${padding}\n")
file(SIZE "${WORK}/limit_rules.txt" size)
if(NOT size EQUAL rules_limit)
    fail_check("the rules file of the limit has ${size} bytes")
endif()
file(REMOVE "${WORK}/limit_out.stp")
shell(NAME "rules of exactly the limit through a pipe that pauses" EXIT 0
    SCRIPT [[{ cat "$2/limit_rules.txt"; sleep 0.5; } | "$1" filter "$2/sys_small.stp" --remove --rules - -o "$2/limit_out.stp" > "$2/limit_report.txt"]])
file(READ "${WORK}/limit_report.txt" report)
if(NOT report MATCHES "^columns\t[0-9]+\nselected\t[0-9]+\n$")
    fail_check("rules of exactly the limit through a pipe that pauses: reported [${report}]")
endif()
file(REMOVE "${WORK}/limit_out.stp")
shell(NAME "one byte more after the pause" EXIT 3
    ERR "Soubor nelze přečíst: standardní vstup (Soubor je na pravidla filtrů příliš velký.)\n"
    SCRIPT [[{ cat "$2/limit_rules.txt"; sleep 0.5; printf '#'; } | "$1" filter "$2/sys_small.stp" --remove --rules - -o "$2/limit_out.stp"]])
expect_no_file("${WORK}/limit_out.stp")
shell(NAME "info - with standard input closed" EXIT 3
    ERR_MATCH "^Soubor nelze přečíst: standardní vstup \\([^\n]+\\)\n$" SCRIPT [["$1" info - <&-]])

# On a real full disk: a small tmpfs of its own (as root, in a mount namespace of the test's own,
# so it goes away with the test), otherwise a file-size limit.
file(MAKE_DIRECTORY "${WORK}/full")
check(NAME "a big system" EXIT 0 OUT "columns\t19683\n"
    ARGS generate --pattern "#102,#102,#102,#102,#102,#102,#102,#102,#102,1,1,1,1" -o "${WORK}/big.stp")
execute_process(COMMAND unshare --mount sh -c [[mount -t tmpfs -o size=64k tmpfs "$1" && umount "$1"]]
    sh "${WORK}/full" RESULT_VARIABLE mountable OUTPUT_QUIET ERROR_QUIET)
foreach(command "export" "columns")
    if(mountable EQUAL 0)
        shell(NAME "${command} big.stp > a full tmpfs" EXIT 3 ERR_MATCH "${FULL}"
            SCRIPT [[exec unshare --mount sh -c 'mount -t tmpfs -o size=64k tmpfs "$2/full" && exec "$1" "$3" "$2/big.stp" > "$2/full/out.txt"' sh "$@"]]
            ARGS ${command})
    else()
        message(STATUS "mount does not work here: a file-size limit instead of a full tmpfs")
        shell(NAME "${command} big.stp > a file over its size limit" EXIT 3
            ERR_MATCH "${FULL}"
            SCRIPT [[trap "" XFSZ && ulimit -f 128 && exec "$1" "$3" "$2/big.stp" > "$2/full/out.txt"]]
            ARGS ${command})
    endif()
endforeach()

# --- Pipes ---------------------------------------------------------------------------------------

foreach(text "SOUBOR může být i roura (FIFO) nebo zařízení"
        "Název - je standardní vstup u čtených\n  souborů a standardní výstup u -o, --pdf a --new"
        "soubor, který se opravdu jmenuje -, se\n  zadává jako ./-."
        "Také zápis na standardní výstup, který se nezdaří (plný disk, zavřený\n    výstup), končí kódem 3.")
    string(FIND "${out}" "${text}" at)
    if(at LESS 0)
        fail_check("--help does not say [${text}]")
    endif()
endforeach()

# Through a pipe both ways, and through FIFOs under names that are no UTF-8, as shell tools do.
shell(NAME "generate -o - | export - | import - -o - | columns -" EXIT 0
    SCRIPT [["$1" generate --pattern "$3" -o - 2>/dev/null | "$1" export - | "$1" import - -o - 2>/dev/null | "$1" columns - > "$2/piped.txt"]]
    ARGS "${TWO}")
file(READ "${WORK}/piped.txt" text)
set(expected "")
set(row 0)
foreach(first 1 0 2)
    foreach(second 1 0 2)
        math(EXPR row "${row} + 1")
        string(APPEND expected "${row}\t1\t${first}\t${second}\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\n")
    endforeach()
endforeach()
if(NOT text STREQUAL expected)
    fail_check("the pipe printed [${text}], expected [${expected}]")
endif()
# A FIFO, which Windows has not.
if(NOT WINDOWS)
    string(ASCII 255 FF)
    file(REMOVE "${WORK}/fifo${FF}" "${WORK}/from_fifo.stp")
    shell(NAME "generate -o a FIFO named with byte ff" EXIT 0
        SCRIPT [[mkfifo "$3" && { "$1" generate --pattern "$4" -o "$3" 2>&1 >"$2/report.txt" & } && cat "$3" > "$2/from_fifo.stp" && wait $!]]
        ARGS "${WORK}/fifo${FF}" "${TWO}")
    expect_file("${WORK}/from_fifo.stp" gen_two_mixed)
    shell(NAME "info of a FIFO named with byte ff" EXIT 0
        SCRIPT [[{ cat "$2/sys_small.stp" > "$3" & } && "$1" info "$3" > "$2/fifo_info.txt" && wait $!]]
        ARGS "${WORK}/fifo${FF}")
    file(READ "${WORK}/fifo_info.txt" text)
    if(NOT text STREQUAL "pattern\t#102,#10,12,,,,,,,,,,\nguarantee\t11\nranges\t1-5 0-13 2-7\ncolumns\t3\nselected\t2\n")
        fail_check("info of a FIFO printed [${text}]")
    endif()
endif()

finish()
