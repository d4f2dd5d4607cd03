# losar-cli test: prize classes 13 12 11 10, then ticket, bet, hits and column of every winning
# selected column in table order, 8 selected columns to a ticket.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

foreach(name test_sys empty0 blank1 bad_mark bad_code)
    fixture(${name})
endforeach()

set(RESULTS_RULE "Výsledky jsou 13 znaků 1, 0 nebo 2, zápas 1 první.")

# --- Exit 0 -----------------------------------------------------------------------------------

# test_sys against its results (see the fixture): column 3 is unselected and does not advance the
# count of selected columns, so column 10 is the 9th selected: ticket 2, bet 1.
check(NAME "prize classes and winners" EXIT 0
    OUT "13\t6\n12\t1\n11\t1\n10\t1\n1\t1\t13\t1\n1\t2\t12\t2\n1\t3\t13\t4\n1\t5\t10\t6\n1\t6\t11\t7\n1\t7\t13\t8\n1\t8\t13\t9\n2\t1\t13\t10\n2\t2\t13\t11\n"
    ARGS test "${WORK}/test_sys.stp" --results 1021021021021)
check(NAME "nothing wins" EXIT 0 OUT "13\t0\n12\t0\n11\t0\n10\t0\n"
    ARGS test "${WORK}/test_sys.stp" --results 2222222222222)

# The nine columns 11 10 12 01 00 02 21 20 22 of two mixed matches (the rest fixed at 1) against
# results 1 0 and eleven 1s: misses 1 0 1 2 1 2 2 1 2.
check(NAME "generated system" EXIT 0 OUT "columns\t9\n"
    ARGS generate --pattern "#102,#102,1,1,1,1,1,1,1,1,1,1,1" -o "${WORK}/two.stp")
check(NAME "generated system tested" EXIT 0
    OUT "13\t1\n12\t4\n11\t4\n10\t0\n1\t1\t12\t1\n1\t2\t13\t2\n1\t3\t12\t3\n1\t4\t11\t4\n1\t5\t12\t5\n1\t6\t11\t6\n1\t7\t11\t7\n1\t8\t12\t8\n2\t1\t11\t9\n"
    ARGS test --results 1011111111111 "${WORK}/two.stp")
# Fixed matches at 1 against results 2 in matches 3 to 6: four misses more, so nothing wins.
check(NAME "fixed matches miss too" EXIT 0 OUT "13\t0\n12\t0\n11\t0\n10\t0\n"
    ARGS test "${WORK}/two.stp" --results 1122221111111)

# A saved empty system has one unselected column: nothing to count, but a system.
check(NAME "a saved empty system" EXIT 0 OUT "13\t0\n12\t0\n11\t0\n10\t0\n"
    ARGS test "${WORK}/blank1.stp" --results 1111111111111)

# --- Exit 1: no system to test ---------------------------------------------------------------

check(NAME "no columns" EXIT 1 ERR "Tabulka  s výsledky je neúplná.\n"
    ARGS test "${WORK}/empty0.stp" --results 1111111111111)

# --- Exit 2 -----------------------------------------------------------------------------------

check(NAME "no results" EXIT 2 ERR "Chybí volba --results (výsledky 13 zápasů kola, znaky 1, 0 a 2).\n"
    ARGS test "${WORK}/test_sys.stp")
foreach(results "102102102102" "10210210210210" "102102102102x" "1021021021023" "102102 021021" "")
    check(NAME "bad results '${results}'" EXIT 2
        ERR "Chybná hodnota volby --results: „${results}“. ${RESULTS_RULE}\n"
        ARGS test "${WORK}/test_sys.stp" "--results=${results}")
endforeach()
check(NAME "no file" EXIT 2 ERR "Příkaz test potřebuje právě jeden soubor systému; zadáno souborů: 0.\n"
    ARGS test --results 1111111111111)
check(NAME "option of another command" EXIT 2 ERR "Příkaz test nepřijímá volbu --price.\n"
    ARGS test "${WORK}/test_sys.stp" --results 1111111111111 --price 1)
check(NAME "bad results with a missing file" EXIT 2
    ERR "Chybná hodnota volby --results: „1“. ${RESULTS_RULE}\n"
    ARGS test "${WORK}/missing.stp" --results 1)

# --- Exit 3 -----------------------------------------------------------------------------------

foreach(name bad_mark bad_code)
    check(NAME "${name}" EXIT 3 ERR "Błędny format pliku: ${WORK}/${name}.stp\n"
        ARGS test "${WORK}/${name}.stp" --results 1111111111111)
endforeach()
regex_escape(missing "${WORK}/missing.stp")
check(NAME "missing file" EXIT 3 ERR_MATCH "^Soubor nelze přečíst: ${missing} \\(.+\\)\n$"
    ARGS test "${WORK}/missing.stp" --results 1111111111111)

finish()
