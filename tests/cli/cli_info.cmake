# losar-cli info: the header as the controls show it, and the column counts. No condition of info
# exits 1: a system of no columns is a valid answer.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

foreach(name sys_small empty0 odd_header blank1 bad_mark bad_short bad_truncated bad_code bad_negative)
    fixture(${name})
endforeach()

# --- Exit 0 -----------------------------------------------------------------------------------

# Three records, the third selected by flag byte 5.
check(NAME "small system" EXIT 0
    OUT "pattern\t#102,#10,12,,,,,,,,,,\nguarantee\t11\nranges\t1-5 0-13 2-7\ncolumns\t3\nselected\t2\n"
    ARGS info "${WORK}/sys_small.stp")
check(NAME "no records" EXIT 0
    OUT "pattern\t,,,,,,,,,,,,\nguarantee\t13\nranges\t0-0 0-0 0-0\ncolumns\t0\nselected\t0\n"
    ARGS info "${WORK}/empty0.stp")
check(NAME "a saved empty system" EXIT 0
    OUT "pattern\t1,1,1,1,1,1,1,1,1,1,1,1,1\nguarantee\t13\nranges\t0-0 0-0 0-0\ncolumns\t1\nselected\t0\n"
    ARGS info "${WORK}/blank1.stp")
# Guarantee byte 7 shows as the last item, "10"; track bar positions above 13 as 13; a lowest count
# above the highest stays as stored.
check(NAME "header beyond the controls" EXIT 0
    OUT "pattern\t#02,02,,,,,,,,,,,\nguarantee\t10\nranges\t13-13 0-13 13-9\ncolumns\t1\nselected\t1\n"
    ARGS info "${WORK}/odd_header.stp")
# Tips in any order come back in the order 1 0 2.
check(NAME "generated file" EXIT 0 OUT "columns\t3\n"
    ARGS generate --pattern "#210,#201,#102,01,201,,20,21,2,0,1,1,1" --ones 1-1 --twos 0-0 --guarantee 13
        -o "${WORK}/gen.stp")
check(NAME "header of a generated file" EXIT 0
    OUT "pattern\t#102,#102,#102,10,102,,02,12,2,0,1,1,1\nguarantee\t13\nranges\t1-1 0-13 0-0\ncolumns\t3\nselected\t3\n"
    ARGS info "${WORK}/gen.stp")

# --- Exit 2 -----------------------------------------------------------------------------------

check(NAME "no file" EXIT 2 ERR "Příkaz info potřebuje právě jeden soubor systému; zadáno souborů: 0.\n"
    ARGS info)
check(NAME "two files" EXIT 2 ERR "Příkaz info potřebuje právě jeden soubor systému; zadáno souborů: 2.\n"
    ARGS info "${WORK}/sys_small.stp" "${WORK}/sys_small.stp")
check(NAME "option of another command" EXIT 2 ERR "Příkaz info nepřijímá volbu --selected.\n"
    ARGS info --selected "${WORK}/sys_small.stp")
check(NAME "unknown option" EXIT 2 ERR "Neznámá volba --all. Nápověda: losar-cli --help\n"
    ARGS info --all "${WORK}/sys_small.stp")
# Arguments are checked before any file is read.
check(NAME "bad argument with a missing file" EXIT 2 ERR "Příkaz info nepřijímá volbu --selected.\n"
    ARGS info --selected "${WORK}/missing.stp")

# --- Exit 3 -----------------------------------------------------------------------------------

foreach(name bad_mark bad_short bad_truncated bad_code bad_negative)
    check(NAME "${name}" EXIT 3 ERR "Błędny format pliku: ${WORK}/${name}.stp\n" ARGS info "${WORK}/${name}.stp")
endforeach()
file(WRITE "${WORK}/text.stp" "not a system\n")
check(NAME "a text file" EXIT 3 ERR "Błędny format pliku: ${WORK}/text.stp\n" ARGS info "${WORK}/text.stp")
file(WRITE "${WORK}/nothing.stp" "")
check(NAME "an empty file" EXIT 3 ERR "Błędny format pliku: ${WORK}/nothing.stp\n" ARGS info "${WORK}/nothing.stp")
# One byte more than its record count promises.
file(READ "${WORK}/sys_small.stp" bytes HEX)
file(WRITE "${WORK}/long.hex" "${bytes}00")
execute_process(COMMAND "${HEX2BIN}" "${WORK}/long.hex" "${WORK}/long.stp")
check(NAME "a byte too many" EXIT 3 ERR "Błędny format pliku: ${WORK}/long.stp\n" ARGS info "${WORK}/long.stp")
regex_escape(missing "${WORK}/missing.stp")
check(NAME "missing file" EXIT 3 ERR_MATCH "^Soubor nelze přečíst: ${missing} \\(.+\\)\n$"
    ARGS info "${WORK}/missing.stp")
regex_escape(folder "${WORK}")
check(NAME "a folder" EXIT 3 ERR_MATCH "^Soubor nelze přečíst: ${folder} \\(.+\\)\n$"
    ARGS info "${WORK}")

finish()
