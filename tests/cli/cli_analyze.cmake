# losar-cli analyze: per match the selected columns holding 1, 0 and 2, then the fewest and most of
# each tip in one selected column over the mixed matches of the pattern and over all 13.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

foreach(name tools_sys empty0 bad_mark)
    fixture(${name})
endforeach()
set(SYS "${WORK}/tools_sys.stp")

# --- Exit 0 -----------------------------------------------------------------------------------

# Selected columns 1, 2, 4, 5 of tools_sys (see the fixture):
#   match 1: 1 2 1 2   match 2: 1 0 2 2   match 3: 1 0 0 1   match 4: 10 in all   5 to 13: 1
# Mixed (matches 1 to 3) 1s 3 0 1 1, 0s 0 2 1 0, 2s 0 1 1 2; all 1s 13 10 11 11, 0s 1 3 2 1,
# 2s 0 1 1 2. Column 3 (unselected) would add a 0 in match 1.
string(REPEAT "\t4\t0\t0\n" 1 FIXED)
set(ROWS "1\t2\t0\t2\n2\t1\t1\t2\n3\t2\t2\t0\n4\t4\t4\t0\n")
foreach(m RANGE 5 13)
    string(APPEND ROWS "${m}${FIXED}")
endforeach()
check(NAME "analysis" EXIT 0 OUT "${ROWS}mixed\t0-3\t0-2\t0-2\nall\t10-13\t1-3\t0-2\nselected\t4\n"
    ARGS analyze "${SYS}")

# Every column removed: counts 0 and the ranges at their starting values.
check(NAME "remove everything" EXIT 0 OUT "columns\t5\nselected\t0\n"
    ARGS filter "${SYS}" --remove --tips 0 -o "${WORK}/none.stp")
set(ZERO "")
foreach(m RANGE 1 13)
    string(APPEND ZERO "${m}\t0\t0\t0\n")
endforeach()
check(NAME "nothing selected" EXIT 0 OUT "${ZERO}mixed\t13-0\t13-0\t13-0\nall\t13-0\t13-0\t13-0\nselected\t0\n"
    ARGS analyze "${WORK}/none.stp")

# Column 1 alone: its own counts twice.
check(NAME "keep column 1" EXIT 0 OUT "columns\t5\nselected\t1\n"
    ARGS filter "${SYS}" --remove --matches 1-3 --tips 2 --twos 1-13 -o "${WORK}/one.stp")
set(ONE "1\t1\t0\t0\n2\t1\t0\t0\n3\t1\t0\t0\n4\t1\t1\t0\n")
foreach(m RANGE 5 13)
    string(APPEND ONE "${m}\t1\t0\t0\n")
endforeach()
check(NAME "one column" EXIT 0 OUT "${ONE}mixed\t3-3\t0-0\t0-0\nall\t13-13\t1-1\t0-0\nselected\t1\n"
    ARGS analyze "${WORK}/one.stp")

# --- Exit 1, 2, 3 -----------------------------------------------------------------------------

check(NAME "no columns" EXIT 1 ERR "Tabulka  s výsledky je neúplná.\n" ARGS analyze "${WORK}/empty0.stp")
check(NAME "an option" EXIT 2 ERR "Příkaz analyze nepřijímá volbu --tips.\n" ARGS analyze "${SYS}" --tips 1)
check(NAME "two files" EXIT 2 ERR "Příkaz analyze potřebuje právě jeden soubor systému; zadáno souborů: 2.\n"
    ARGS analyze "${SYS}" "${SYS}")
check(NAME "bad file" EXIT 3 ERR "Błędny format pliku: ${WORK}/bad_mark.stp\n" ARGS analyze "${WORK}/bad_mark.stp")
regex_escape(missing "${WORK}/missing.stp")
check(NAME "missing file" EXIT 3 ERR_MATCH "^Soubor nelze přečíst: ${missing} \\(.+\\)\n$"
    ARGS analyze "${WORK}/missing.stp")

finish()
