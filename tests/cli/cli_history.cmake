# losar-cli test --history: the selected columns of a system against every complete round of a
# result file, one line per round (date, then the columns with 13, 12, 11 and 10 hits), then the
# totals.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

foreach(name test_sys empty0 hist_two hist_bad_length hist_odd_for_test hist_tab_date)
    fixture(${name})
endforeach()
# fixture() names every file .stp; a result file is read by its bytes, whatever its name.
set(TWO "${WORK}/hist_two.stp")

# Round 1 holds test_sys's own results (see cli_test.cmake: 6, 1, 1, 1). Round 2, thirteen "1",
# gives no selected column more than six hits.
check(NAME "test_sys against two rounds" EXIT 0
    OUT "07.03.2001\t6\t1\t1\t1\n14.03.2001\t0\t0\t0\t0\ntotal\t6\t1\t1\t1\n"
    ARGS test "${WORK}/test_sys.stp" --history "${TWO}")

# The same two rounds, round 2 dated "Kolo<tab>2": both are tested, the date shown escaped.
check(NAME "a tab in a date" EXIT 0
    OUT "07.03.2001\t6\t1\t1\t1\nKolo\\t2\t0\t0\t0\t0\ntotal\t6\t1\t1\t1\n"
    ARGS test "${WORK}/test_sys.stp" --history "${WORK}/hist_tab_date.stp")

# The nine columns of two mixed matches (the rest fixed at 1): against 1 0 and eleven 1s they hit
# 13 once, 12 four times and 11 four times (cli_test.cmake); against thirteen 2s nothing; the
# round with a missing result is no complete round.
check(NAME "generated system" EXIT 0 OUT "columns\t9\n"
    ARGS generate --pattern "#102,#102,1,1,1,1,1,1,1,1,1,1,1" -o "${WORK}/two.stp")
check(NAME "a history for it" EXIT 0 OUT "rounds\t3\n"
    ARGS results --new "${WORK}/h.wyn" --round "07.03.2001:1011111111111" --round "Kolo č. 2:2222222222222"
        --round "21.03.2001:1111111111111")
check(NAME "generated system against it" EXIT 0
    OUT "07.03.2001\t1\t4\t4\t0\nKolo č. 2\t0\t0\t0\t0\n21.03.2001\t1\t4\t4\t0\ntotal\t2\t8\t8\t0\n"
    ARGS test "${WORK}/two.stp" --history "${WORK}/h.wyn")

# The same rounds with the middle one holding "X" as result 6: it opens, and that round is no
# complete round, so it is left out.
check(NAME "a history with a result that is no result" EXIT 0
    OUT "07.03.2001\t1\t4\t4\t0\n21.03.2001\t1\t4\t4\t0\ntotal\t2\t8\t8\t0\n"
    ARGS test "${WORK}/two.stp" --history "${WORK}/hist_odd_for_test.stp")

file(WRITE "${WORK}/empty.wyn" "")
check(NAME "empty history" EXIT 0 OUT "total\t0\t0\t0\t0\n"
    ARGS test "${WORK}/test_sys.stp" --history "${WORK}/empty.wyn")

check(NAME "empty system" EXIT 1 ERR "Tabulka  s výsledky je neúplná.\n"
    ARGS test "${WORK}/empty0.stp" --history "${TWO}")
check(NAME "results and history" EXIT 2 ERR "Volby --results a --history nelze spojit.\n"
    ARGS test "${WORK}/test_sys.stp" --history "${TWO}" --results 1111111111111)
check(NAME "damaged history" EXIT 3
    ERR "Wystąpił błąd podczas wczytywania, prawdopodobnie uszkodzony plik: ${WORK}/hist_bad_length.stp\n"
    ARGS test "${WORK}/test_sys.stp" --history "${WORK}/hist_bad_length.stp")
regex_escape(missing "${WORK}/missing.wyn")
check(NAME "missing history" EXIT 3 ERR_MATCH "^Soubor nelze přečíst: ${missing} \\(.+\\)\n$"
    ARGS test "${WORK}/test_sys.stp" --history "${WORK}/missing.wyn")

finish()
