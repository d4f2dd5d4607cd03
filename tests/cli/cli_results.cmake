# losar-cli results: the rounds of a result file (date and 13 results, then the count), their
# statistics, and writing a result file from rounds given on the command line.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

# wyn_fixture(NAME): writes ${WORK}/NAME.wyn from ${DATA}/NAME.hex.
function(wyn_fixture name)
    execute_process(COMMAND "${HEX2BIN}" "${DATA}/${name}.hex" "${WORK}/${name}.wyn"
        RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "fixture ${name}: ${err}")
    endif()
endfunction()

foreach(name hist_two hist_czech_other hist_bad_length hist_no_constant hist_trailing hist_odd_result
        hist_tab_date)
    wyn_fixture(${name})
endforeach()
file(WRITE "${WORK}/empty.wyn" "")

set(DAMAGED "Wystąpił błąd podczas wczytywania, prawdopodobnie uszkodzony plik")
set(ROUND_RULE "Kolo je DATUM:VÝSLEDKY; datum má 1 až 20 znaků, výsledky jsou 13 znaků 1, 0 nebo 2, zápas 1 první.")

# --- Listing ----------------------------------------------------------------------------------

check(NAME "two rounds" EXIT 0 OUT "07.03.2001\t1021021021021\n14.03.2001\t1111111111111\nrounds\t2\n"
    ARGS results "${WORK}/hist_two.wyn")
check(NAME "empty file" EXIT 0 OUT "rounds\t0\n" ARGS results "${WORK}/empty.wyn")
check(NAME "trailing bytes ignored" EXIT 0 OUT "07.03.2001\t1021021021021\nrounds\t1\n"
    ARGS results "${WORK}/hist_trailing.wyn")
check(NAME "another constant, Czech date" EXIT 0 OUT "Kolo č. 5\t2222200000111\nrounds\t1\n"
    ARGS results "${WORK}/hist_czech_other.wyn")

# A result that is none of the three is shown as it is.
check(NAME "a result that is no result" EXIT 0
    OUT "07.03.2001\t1111110002222\n14.03.2001\t11111X1000222\n21.03.2001\t1111110002222\nrounds\t3\n"
    ARGS results "${WORK}/hist_odd_result.wyn")

# A tab in a date of ours does not hand the file to a constant that reads none of its results; the
# tab is shown escaped, so the line keeps its two fields.
check(NAME "a tab in a date" EXIT 0 OUT "07.03.2001\t1021021021021\nKolo\\t2\t1111111111111\nrounds\t2\n"
    ARGS results "${WORK}/hist_tab_date.wyn")
check(NAME "stats, a tab in a date" EXIT 0 OUT "1\t5\t4\t4\n1\t13\t0\t0\n"
    ARGS results --stats "${WORK}/hist_tab_date.wyn")

# --- Statistics -------------------------------------------------------------------------------

# The round with the X counts 6, 3, 3 and stays apart from the two of 6, 3, 4.
check(NAME "stats, a round with a result that is no result" EXIT 0 OUT "2\t6\t3\t4\n1\t6\t3\t3\n"
    ARGS results --stats "${WORK}/hist_odd_result.wyn")

# (5, 4, 4) and (13, 0, 0) once each: in the order they first occur.
check(NAME "stats, ties in file order" EXIT 0 OUT "1\t5\t4\t4\n1\t13\t0\t0\n"
    ARGS results "${WORK}/hist_two.wyn" --stats)
check(NAME "stats of an empty file" EXIT 0 ARGS results --stats "${WORK}/empty.wyn")

# --- Writing ----------------------------------------------------------------------------------

check(NAME "new file" EXIT 0 OUT "rounds\t2\n"
    ARGS results --new "${WORK}/new_two.wyn" --round 07.03.2001:1021021021021 --round 14.03.2001:1111111111111)
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/new_two.wyn" "${WORK}/hist_two.wyn"
    RESULT_VARIABLE same)
if(NOT same EQUAL 0)
    fail_check("the new file differs from hist_two.hex")
endif()

# 6 "1", 4 "0", 3 "2" twice and 5, 5, 3 once: the more frequent first though it comes second.
check(NAME "new file for stats" EXIT 0 OUT "rounds\t3\n"
    ARGS results --new "${WORK}/stats.wyn" --round "01.09.2001:1111100000222"
        --round "08.09.2001:1111112220000" --round "Kolo č. 3: ŘŠ:2220000111111")
check(NAME "its rounds" EXIT 0
    OUT "01.09.2001\t1111100000222\n08.09.2001\t1111112220000\nKolo č. 3: ŘŠ\t2220000111111\nrounds\t3\n"
    ARGS results "${WORK}/stats.wyn")
check(NAME "its stats" EXIT 0 OUT "2\t6\t4\t3\n1\t5\t5\t3\n" ARGS results "${WORK}/stats.wyn" --stats)
# A date of exactly 20 characters is whole; one of 21 is refused below.
check(NAME "a date of 20 characters" EXIT 0 OUT "rounds\t1\n"
    ARGS results --new "${WORK}/twenty.wyn" --round "Kolo 123456789012345:2222222222220")
check(NAME "read back whole" EXIT 0 OUT "Kolo 123456789012345\t2222222222220\nrounds\t1\n"
    ARGS results "${WORK}/twenty.wyn")
file(SIZE "${WORK}/twenty.wyn" size)
if(NOT size EQUAL 34)
    fail_check("a history of one round is ${size} bytes")
endif()
check(NAME "an empty history" EXIT 0 OUT "rounds\t0\n" ARGS results --new "${WORK}/none.wyn")
file(SIZE "${WORK}/none.wyn" size)
if(NOT size EQUAL 0)
    fail_check("an empty history is ${size} bytes")
endif()

# --- Exit 2: nothing read or written ----------------------------------------------------------

foreach(round "07.03.2001" "07.03.2001:102102102102" "07.03.2001:10210210210213" ":1021021021021"
        "07.03.2001:102102102102x" "123456789012345678901:1111111111111")
    check(NAME "bad round '${round}'" EXIT 2 ERR "Chybná hodnota volby --round: „${round}“. ${ROUND_RULE}\n"
        ARGS results --new "${WORK}/bad.wyn" "--round=${round}")
endforeach()
check(NAME "a date the code page cannot hold" EXIT 2
    ERR "Datum „Март 2001“ nelze zapsat: obsahuje znak, který znaková sada Windows-1250 nemá. Soubor nebyl zapsán.\n"
    ARGS results --new "${WORK}/bad.wyn" --round "07.03.2001:1111111111111" --round "Март 2001:1111111111111")
expect_no_file("${WORK}/bad.wyn")
# A control character or DEL would make the date no text to the reader: refused, nothing written,
# the date echoed with the character escaped.
check(NAME "a date with a control character" EXIT 2
    ERR "Datum „07.03.\\t2001“ nelze zapsat: obsahuje řídicí znak. Soubor nebyl zapsán.\n"
    ARGS results --new "${WORK}/bad.wyn" --round "07.03.\t2001:1111111111111")
expect_no_file("${WORK}/bad.wyn")
string(ASCII 127 del)
check(NAME "a date with DEL" EXIT 2
    ERR "Datum „07.03.2001\\x7f“ nelze zapsat: obsahuje řídicí znak. Soubor nebyl zapsán.\n"
    ARGS results --new "${WORK}/bad.wyn" --round "07.03.2001${del}:1111111111111")
expect_no_file("${WORK}/bad.wyn")
check(NAME "no file" EXIT 2 ERR "Příkaz results potřebuje právě jeden soubor výsledků; zadáno souborů: 0.\n"
    ARGS results)
check(NAME "two files" EXIT 2 ERR "Příkaz results potřebuje právě jeden soubor výsledků; zadáno souborů: 2.\n"
    ARGS results "${WORK}/hist_two.wyn" "${WORK}/empty.wyn")
check(NAME "new and stats" EXIT 2 ERR "Volby --new a --stats nelze spojit.\n"
    ARGS results --new "${WORK}/bad.wyn" --stats)
check(NAME "new and a file" EXIT 2
    ERR "Příkaz results --new zapisuje jen soubor volby --new; zadáno dalších souborů: 1.\n"
    ARGS results --new "${WORK}/bad.wyn" "${WORK}/hist_two.wyn")
check(NAME "round without new" EXIT 2 ERR "Volba --round patří k volbě --new.\n"
    ARGS results "${WORK}/hist_two.wyn" --round 07.03.2001:1111111111111)
check(NAME "option of another command" EXIT 2 ERR "Příkaz results nepřijímá volbu --price.\n"
    ARGS results "${WORK}/hist_two.wyn" --price 1)
expect_no_file("${WORK}/bad.wyn")

# --- Exit 3: damaged or unreadable, nothing on standard output --------------------------------

foreach(name hist_bad_length hist_no_constant)
    check(NAME "${name}" EXIT 3 ERR "${DAMAGED}: ${WORK}/${name}.wyn\n" ARGS results "${WORK}/${name}.wyn")
    check(NAME "${name} --stats" EXIT 3 ERR "${DAMAGED}: ${WORK}/${name}.wyn\n"
        ARGS results --stats "${WORK}/${name}.wyn")
endforeach()
regex_escape(missing "${WORK}/missing.wyn")
check(NAME "missing file" EXIT 3 ERR_MATCH "^Soubor nelze přečíst: ${missing} \\(.+\\)\n$"
    ARGS results "${WORK}/missing.wyn")
regex_escape(folder "${WORK}/no/such/folder.wyn")
check(NAME "unwritable file" EXIT 3 ERR_MATCH "^Soubor nelze zapsat: ${folder} \\(.+\\)\n$"
    ARGS results --new "${WORK}/no/such/folder.wyn" --round 07.03.2001:1111111111111)

finish()
