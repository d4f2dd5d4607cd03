# losar-cli export: the selected columns as text, one per line in file order, "\n" after each; a
# fixed match with several tips (or none) in brackets. Standard output without -o.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

foreach(name sys_small empty0 blank1 bad_mark)
    fixture(${name})
endforeach()

# sys_small: column 1 (selected) 1 0 2 10 12 02 102 - 1 1 1 1 1, column 2 unselected, column 3
# selected by a flag byte 5: 2 0 1 2 0 1 2 0 1 2 0 1 2.
set(D1 "102(10)(12)(02)(102)()11111\n")
set(D3 "2012012012012\n")
set(L1 "1X2(1X)(12)(X2)(1X2)()11111\n")
set(L3 "2X12X12X12X12\n")

# --- Exit 0 -----------------------------------------------------------------------------------

check(NAME "1 0 2 by default" EXIT 0 OUT "${D1}${D3}" ARGS export "${WORK}/sys_small.stp")
check(NAME "--notation 102" EXIT 0 OUT "${D1}${D3}" ARGS export "${WORK}/sys_small.stp" --notation 102)
check(NAME "--notation 1x2" EXIT 0 OUT "${L1}${L3}" ARGS export "${WORK}/sys_small.stp" --notation 1x2)
check(NAME "--notation 1X2" EXIT 0 OUT "${L1}${L3}" ARGS export --notation 1X2 "${WORK}/sys_small.stp")
check(NAME "to a file" EXIT 0 ARGS export "${WORK}/sys_small.stp" --notation 1x2 -o "${WORK}/out.txt")
file(READ "${WORK}/out.txt" written)
if(NOT written STREQUAL "${L1}${L3}")
    fail_check("to a file: [${written}]")
endif()

# What an export writes, an import reads back: the same columns, all selected.
check(NAME "round trip: import" EXIT 0 OUT "columns\t2\n" ARGS import "${WORK}/out.txt" -o "${WORK}/back.stp")
check(NAME "round trip: the columns" EXIT 0
    OUT "1\t1\t1\t0\t2\t10\t12\t02\t102\t-\t1\t1\t1\t1\t1\n2\t1\t2\t0\t1\t2\t0\t1\t2\t0\t1\t2\t0\t1\t2\n"
    ARGS columns "${WORK}/back.stp")

# --- Exit 1: nothing selected, nothing written --------------------------------------------------

check(NAME "no records" EXIT 1 ERR "Žádná kombinace není vybrána.\n" ARGS export "${WORK}/empty0.stp")
check(NAME "a saved empty system" EXIT 1 ERR "Žádná kombinace není vybrána.\n"
    ARGS export "${WORK}/blank1.stp" -o "${WORK}/none.txt")
expect_no_file("${WORK}/none.txt")

# --- Exit 2 -----------------------------------------------------------------------------------

check(NAME "bad notation" EXIT 2
    ERR "Chybná hodnota volby --notation: „1 0 2“. Zápis je 102 (tipy 1, 0, 2) nebo 1x2 (tipy 1, X, 2).\n"
    ARGS export "${WORK}/sys_small.stp" --notation "1 0 2")
check(NAME "empty output name" EXIT 2 ERR "Chybná hodnota volby -o: „“. Je třeba název souboru.\n"
    ARGS export "${WORK}/sys_small.stp" "--output=")
check(NAME "no file" EXIT 2 ERR "Příkaz export potřebuje právě jeden soubor systému; zadáno souborů: 0.\n"
    ARGS export)
check(NAME "option of another command" EXIT 2 ERR "Příkaz export nepřijímá volbu --selected.\n"
    ARGS export "${WORK}/sys_small.stp" --selected)

# --- Exit 3 -----------------------------------------------------------------------------------

check(NAME "damaged file" EXIT 3 ERR "Błędny format pliku: ${WORK}/bad_mark.stp\n"
    ARGS export "${WORK}/bad_mark.stp" -o "${WORK}/bad.txt")
regex_escape(missing "${WORK}/missing.stp")
check(NAME "missing file" EXIT 3 ERR_MATCH "^Soubor nelze přečíst: ${missing} \\(.+\\)\n$"
    ARGS export "${WORK}/missing.stp" -o "${WORK}/bad.txt")
expect_no_file("${WORK}/bad.txt")
regex_escape(nowhere "${WORK}/no/such/folder/x.txt")
check(NAME "output cannot be written" EXIT 3 ERR_MATCH "^Soubor nelze zapsat: ${nowhere} \\(.+\\)\n$"
    ARGS export "${WORK}/sys_small.stp" -o "${WORK}/no/such/folder/x.txt")
expect_no_file("${WORK}/no")

finish()
