# losar-cli cost: F from the header's pattern, R over the selected columns, bets, tickets, the two
# amounts and their factor, with "." as the decimal point.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

foreach(name sys_small test_sys empty0 blank1 bad_mark bad_truncated)
    fixture(${name})
endforeach()

function(cost_lines out full reduced bets tickets full_cost cost factor)
    set(${out} "combinations_full\t${full}\ncombinations\t${reduced}\nbets\t${bets}\ntickets\t${tickets}\ncost_full\t${full_cost}\ncost\t${cost}\nfactor\t${factor}\n" PARENT_SCOPE)
endfunction()

# --- Exit 0 -----------------------------------------------------------------------------------

# sys_small: pattern #102 #10 12 and ten matches without a tip, F = 3 x 2 x 2 = 12. Selected are
# column 1 (10, 12, 02, 102: 2 x 2 x 2 x 3 = 24) and column 3 (single tips: 1), R = 25; the
# unselected column 2 counts nothing. F / R = 0.48.
cost_lines(small 12 25 2 1 6.00 12.50 0.48)
check(NAME "default price 0.50" EXIT 0 OUT "${small}" ARGS cost "${WORK}/sys_small.stp")
cost_lines(small2 12 25 2 1 24.00 50.00 0.48)
check(NAME "price 2" EXIT 0 OUT "${small2}" ARGS cost "${WORK}/sys_small.stp" --price 2)
cost_lines(small035 12 25 2 1 4.20 8.75 0.48)
check(NAME "price 0.35" EXIT 0 OUT "${small035}" ARGS cost --price 0.35 "${WORK}/sys_small.stp")
cost_lines(small0 12 25 2 1 0.00 0.00 ???)
check(NAME "price 0" EXIT 0 OUT "${small0}" ARGS cost "${WORK}/sys_small.stp" --price 0)

# test_sys: pattern 13 x #102, F = 1594323; ten selected columns, one with 10 102 02 (12), one with
# 12 (2), eight of single tips: R = 22, 2 tickets. 1594323 / 22 = 72469.227...
cost_lines(big 1594323 22 10 2 797161.50 11.00 72469.23)
check(NAME "seven significant digits" EXIT 0 OUT "${big}" ARGS cost "${WORK}/test_sys.stp")
# 15,943,230 has eight digits before the point.
cost_lines(big10 1594323 22 10 2 1.594323E+07 220.00 72469.23)
check(NAME "exponent form" EXIT 0 OUT "${big10}" ARGS cost "${WORK}/test_sys.stp" --price 10)

# Two mixed open matches: 9 columns of single tips, F = 9.
check(NAME "generated system" EXIT 0 OUT "columns\t9\n"
    ARGS generate --pattern "#102,#102,1,1,1,1,1,1,1,1,1,1,1" -o "${WORK}/two.stp")
cost_lines(two 9 9 9 2 4.50 4.50 1.00)
check(NAME "generated system cost" EXIT 0 OUT "${two}" ARGS cost "${WORK}/two.stp")

# A saved empty system: one unselected column, so nothing to pay and no factor.
cost_lines(blank 1 0 0 0 0.50 0.00 ???)
check(NAME "a saved empty system" EXIT 0 OUT "${blank}" ARGS cost "${WORK}/blank1.stp")

# --- Exit 1: no system -----------------------------------------------------------------------

check(NAME "no columns" EXIT 1 ERR "Tabulka  s výsledky je neúplná.\n" ARGS cost "${WORK}/empty0.stp")

# --- Exit 2 -----------------------------------------------------------------------------------

set(PRICE_RULE "Cena sázky je nezáporné číslo v Kč s desetinnou tečkou, např. 0.50.")
foreach(price "abc" "-1" "1,5" "" "inf" "nan" "0.5Kč")
    check(NAME "bad price '${price}'" EXIT 2 ERR "Chybná hodnota volby --price: „${price}“. ${PRICE_RULE}\n"
        ARGS cost "${WORK}/sys_small.stp" "--price=${price}")
endforeach()
check(NAME "no file" EXIT 2 ERR "Příkaz cost potřebuje právě jeden soubor systému; zadáno souborů: 0.\n"
    ARGS cost --price 1)
check(NAME "option of another command" EXIT 2 ERR "Příkaz cost nepřijímá volbu --results.\n"
    ARGS cost "${WORK}/sys_small.stp" --results 1111111111111)
check(NAME "price given twice" EXIT 2 ERR "Volba --price je zadána vícekrát.\n"
    ARGS cost "${WORK}/sys_small.stp" --price 1 --price 2)

# --- Exit 3 -----------------------------------------------------------------------------------

foreach(name bad_mark bad_truncated)
    check(NAME "${name}" EXIT 3 ERR "Błędny format pliku: ${WORK}/${name}.stp\n" ARGS cost "${WORK}/${name}.stp")
endforeach()
regex_escape(missing "${WORK}/missing.stp")
check(NAME "missing file" EXIT 3 ERR_MATCH "^Soubor nelze přečíst: ${missing} \\(.+\\)\n$"
    ARGS cost "${WORK}/missing.stp")

finish()
