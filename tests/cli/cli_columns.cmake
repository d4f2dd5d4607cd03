# losar-cli columns: one line per column, its number, its flag and its 13 cells ("-" when empty).
# No condition of columns exits 1: a system of no columns prints nothing.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

foreach(name sys_small empty0 blank1 bad_mark bad_truncated bad_code)
    fixture(${name})
endforeach()

set(C1 "1\t1\t1\t0\t2\t10\t12\t02\t102\t-\t1\t1\t1\t1\t1\n")
set(C2 "2\t0\t102\t102\t10\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\n")
set(C3 "3\t1\t2\t0\t1\t2\t0\t1\t2\t0\t1\t2\t0\t1\t2\n")

# --- Exit 0 -----------------------------------------------------------------------------------

check(NAME "every column" EXIT 0 OUT "${C1}${C2}${C3}" ARGS columns "${WORK}/sys_small.stp")
# Selected columns keep their own numbers.
check(NAME "selected columns" EXIT 0 OUT "${C1}${C3}" ARGS columns "${WORK}/sys_small.stp" --selected)
check(NAME "--selected before the file" EXIT 0 OUT "${C1}${C3}" ARGS columns --selected "${WORK}/sys_small.stp")
check(NAME "no records" EXIT 0 OUT "" ARGS columns "${WORK}/empty0.stp")
check(NAME "no records, selected" EXIT 0 OUT "" ARGS columns "${WORK}/empty0.stp" --selected)
check(NAME "a saved empty system" EXIT 0 OUT "1\t0\t-\t-\t-\t-\t-\t-\t-\t-\t-\t-\t-\t-\t-\n"
    ARGS columns "${WORK}/blank1.stp")
check(NAME "a saved empty system, selected" EXIT 0 OUT "" ARGS columns "${WORK}/blank1.stp" --selected)

# --- Exit 2 -----------------------------------------------------------------------------------

check(NAME "no file" EXIT 2 ERR "Příkaz columns potřebuje právě jeden soubor systému; zadáno souborů: 0.\n"
    ARGS columns --selected)
check(NAME "two files" EXIT 2 ERR "Příkaz columns potřebuje právě jeden soubor systému; zadáno souborů: 2.\n"
    ARGS columns "${WORK}/sys_small.stp" "${WORK}/empty0.stp")
check(NAME "option of another command" EXIT 2 ERR "Příkaz columns nepřijímá volbu --results.\n"
    ARGS columns "${WORK}/sys_small.stp" --results 1111111111111)
check(NAME "--selected given twice" EXIT 2 ERR "Volba --selected je zadána vícekrát.\n"
    ARGS columns "${WORK}/sys_small.stp" --selected --selected)
check(NAME "--selected takes no value" EXIT 2 ERR_MATCH "^.*--selected.*\n$"
    ARGS columns "${WORK}/sys_small.stp" --selected=1)

# --- Exit 3 -----------------------------------------------------------------------------------

foreach(name bad_mark bad_truncated bad_code)
    check(NAME "${name}" EXIT 3 ERR "Błędny format pliku: ${WORK}/${name}.stp\n" ARGS columns "${WORK}/${name}.stp")
endforeach()
regex_escape(missing "${WORK}/missing.stp")
check(NAME "missing file" EXIT 3 ERR_MATCH "^Soubor nelze přečíst: ${missing} \\(.+\\)\n$"
    ARGS columns "${WORK}/missing.stp" --selected)

finish()
