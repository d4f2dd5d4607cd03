# losar-cli chances: the chances of the selected columns under the player's estimates over all 3^13
# results, p13..p10 and e13..e10 with 9 significant digits, and with prizes the winnings, the cost
# and the balance; columns --odds: each column's probability as its last field.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

fixture(empty0)

# estimates(NAME FORM LINE1 [LINE...]): an estimates file; the last line given fills the matches
# left.
function(estimates name form)
    set(lines ${ARGN})
    list(LENGTH lines given)
    set(text "# odhady\n${form}\n")
    foreach(m RANGE 0 12)
        if(m LESS given)
            list(GET lines ${m} line)
        endif()
        string(APPEND text "${line}\n")
    endforeach()
    file(WRITE "${WORK}/${name}.txt" "${text}")
endfunction()

# system(NAME COLUMN...): a system file of the given columns, all selected.
function(system name)
    string(REPLACE ";" "\n" text "${ARGN}")
    file(WRITE "${WORK}/${name}.txt" "${text}\n")
    execute_process(COMMAND "${CLI}" import "${WORK}/${name}.txt" -o "${WORK}/${name}.stp"
        RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "system ${name}: ${err}")
    endif()
endfunction()

function(chance_lines out p13 p12 p11 p10 e13 e12 e11 e10)
    set(${out} "p13\t${p13}\np12\t${p12}\np11\t${p11}\np10\t${p10}\ne13\t${e13}\ne12\t${e12}\ne11\t${e11}\ne10\t${e10}\n" PARENT_SCOPE)
endfunction()

# --- Exit 0 -----------------------------------------------------------------------------------

# An even round: "1 1 1" are percentages that do not add up to 100, each tip a third. One column:
# 1 result of 3^13 = 1,594,323 gives it 13 hits, 26 give 12, 4 x 78 = 312 give 11, 8 x 286 = 2288
# give 10; at least 12: 27, at least 11: 339, at least 10: 2627.
estimates(even percent "1 1 1")
system(one "1111111111111")
chance_lines(even 0.000000627225474 0.0000169350878 0.000212629436 0.00164772132
    0.000000627225474 0.0000163078623 0.000195694348 0.00143509189)
check(NAME "even round, one column" EXIT 0 OUT "${even}" ARGS chances "${WORK}/one.stp" --odds "${WORK}/even.txt")

# Odds 1,6 3,2 6,4: 1/1.6 + 1/3.2 + 1/6.4 = 1.09375, a margin of 9.375 % taken off in proportion,
# so "1" has 0.625 / 1.09375 = 4/7. The column's hits are binomial: (4/7)^13 for 13, then
# 13 (4/7)^12 (3/7), 78 (4/7)^11 (3/7)^2, 286 (4/7)^10 (3/7)^3; decimal comma and tabs.
estimates(margin odds "1,6\t3,2\t6,4")
chance_lines(margin 0.000692636489 0.00744584226 0.0378352682 0.121406190
    0.000692636489 0.00675320577 0.0303894260 0.0835709214)
check(NAME "odds with a margin" EXIT 0 OUT "${margin}" ARGS chances "${WORK}/one.stp" --odds "${WORK}/margin.txt")

# Match 1 at 50 30 20, the others a certain "1"; the three columns cover every result of match 1,
# so the best column always wins 13: one of the three wins 13 and two win 12 in every result.
# Three columns at 2 Kč: 6.00; winnings 1 x 100 + 2 x 10 = 120.00.
estimates(certain percent "50 30 20" "100 0 0")
system(three "1111111111111" "0111111111111" "2111111111111")
chance_lines(certain 1.00000000 1.00000000 1.00000000 1.00000000 1.00000000 2.00000000 0 0)
check(NAME "certain tips" EXIT 0 OUT "${certain}" ARGS chances "${WORK}/three.stp" --odds "${WORK}/certain.txt")
check(NAME "prizes and price" EXIT 0 OUT "${certain}winnings\t120.00\ncost\t6.00\nbalance\t114.00\n"
    ARGS chances "${WORK}/three.stp" --odds "${WORK}/certain.txt" --prizes 100,10,1.5,0 --price 2)
# The default price 0.50 and a balance below zero.
check(NAME "default price, loss" EXIT 0 OUT "${certain}winnings\t0.00\ncost\t1.50\nbalance\t-1.50\n"
    ARGS chances "${WORK}/three.stp" --odds "${WORK}/certain.txt" --prizes 0,0,0,0)

# A tip the estimates rule out: match 1 at 0 50 50 and a column with "1" there never wins 13; the
# other two columns share the 13 between them.
estimates(ruled percent "0 50 50" "100 0 0")
chance_lines(ruled 1.00000000 1.00000000 1.00000000 1.00000000 1.00000000 2.00000000 0 0)
check(NAME "a tip ruled out" EXIT 0 OUT "${ruled}" ARGS chances "${WORK}/three.stp" --odds "${WORK}/ruled.txt")
check(NAME "columns with the ruled-out tip" EXIT 0
    OUT "1\t1${T10}\t1\t1\t1\t0\n2\t1\t0${T10}\t1\t1\t0.500000000\n3\t1\t2${T10}\t1\t1\t0.500000000\n"
    ARGS columns "${WORK}/three.stp" --odds "${WORK}/ruled.txt")
# --rules: the chance that the round's result passes the filters, whatever the system. In the even
# round no change of tip is 3 results of 3^13, and the estimates' ranks all tie as favourites.
file(WRITE "${WORK}/calm.txt" "changes 0\n")
file(WRITE "${WORK}/favourites.txt" "favourites 13\n")
check(NAME "rules: no change of tip" EXIT 0 OUT "${even}pfilters\t0.00000188167642\n"
    ARGS chances "${WORK}/one.stp" --odds "${WORK}/even.txt" --rules "${WORK}/calm.txt")
check(NAME "rules: every result has thirteen favourites" EXIT 0 OUT "${even}pfilters\t1.00000000\n"
    ARGS chances "${WORK}/one.stp" --odds "${WORK}/even.txt" --rules "${WORK}/favourites.txt")
# Match 1 at 50 30 20 and the rest certain: results with a favourite in all 13 matches are those
# with "1" in match 1.
check(NAME "rules: favourites under estimates" EXIT 0 OUT "${certain}pfilters\t0.500000000\n"
    ARGS chances "${WORK}/three.stp" --odds "${WORK}/certain.txt" --rules "${WORK}/favourites.txt")

# The even round's column: one chance in 3^13.
check(NAME "columns, even round" EXIT 0 OUT "1\t1${T10}\t1\t1\t1\t0.000000627225474\n"
    ARGS columns "${WORK}/one.stp" --odds "${WORK}/even.txt")

file(WRITE "${WORK}/form.txt" "kurzy\n")
# "-" reads the estimates from standard input.
execute_process(COMMAND "${CLI}" chances "${WORK}/one.stp" --odds - INPUT_FILE "${WORK}/even.txt"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "${even}" OR NOT err STREQUAL "")
    fail_check("estimates from standard input: exit ${rc}, stdout [${out}], stderr [${err}]")
else()
    message(STATUS "ok: estimates from standard input")
endif()
execute_process(COMMAND "${CLI}" chances "${WORK}/one.stp" --odds - INPUT_FILE "${WORK}/form.txt"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(want "standardní vstup: Řádek 1: první řádek musí být „percent“ (procenta) nebo „odds“ (kurzy), je „kurzy“.\n")
if(NOT rc EQUAL 3 OR NOT out STREQUAL "" OR NOT err STREQUAL "${want}")
    fail_check("bad estimates from standard input: exit ${rc}, stdout [${out}], stderr [${err}]")
else()
    message(STATUS "ok: bad estimates from standard input")
endif()

# --- Exit 1: no system -----------------------------------------------------------------------

check(NAME "no columns" EXIT 1 ERR "Tabulka  s výsledky je neúplná.\n"
    ARGS chances "${WORK}/empty0.stp" --odds "${WORK}/even.txt")

# --- Exit 2 -----------------------------------------------------------------------------------

check(NAME "no estimates" EXIT 2
    ERR "Chybí volba --odds (soubor odhadů: percent nebo odds a 13 řádků se třemi čísly pro 1, 0 a 2).\n"
    ARGS chances "${WORK}/one.stp")
check(NAME "empty estimates name" EXIT 2 ERR "Chybná hodnota volby --odds: „“. Je třeba název souboru.\n"
    ARGS chances "${WORK}/one.stp" --odds=)
set(PRIZES_RULE "Výhry jsou čtyři nezáporné částky v Kč za kombinaci s 13, 12, 11 a 10 trefami, oddělené čárkami, s desetinnou tečkou, např. 1250000,18500,950.50,120.")
foreach(prizes "1,2,3" "1,2,3,4,5" "1,2,x,4" "-1,2,3,4" "1;2;3;4" "")
    check(NAME "bad prizes '${prizes}'" EXIT 2 ERR "Chybná hodnota volby --prizes: „${prizes}“. ${PRIZES_RULE}\n"
        ARGS chances "${WORK}/one.stp" --odds "${WORK}/even.txt" "--prizes=${prizes}")
endforeach()
check(NAME "bad price" EXIT 2
    ERR "Chybná hodnota volby --price: „1,5“. Cena sázky je nezáporné číslo v Kč s desetinnou tečkou, např. 0.50.\n"
    ARGS chances "${WORK}/one.stp" --odds "${WORK}/even.txt" --prizes 1,1,1,1 --price 1,5)
check(NAME "option of another command" EXIT 2 ERR "Příkaz chances nepřijímá volbu --selected.\n"
    ARGS chances "${WORK}/one.stp" --odds "${WORK}/even.txt" --selected)
check(NAME "odds for another command" EXIT 2 ERR "Příkaz cost nepřijímá volbu --odds.\n"
    ARGS cost "${WORK}/one.stp" --odds "${WORK}/even.txt")
check(NAME "two systems" EXIT 2 ERR "Příkaz chances potřebuje právě jeden soubor systému; zadáno souborů: 2.\n"
    ARGS chances "${WORK}/one.stp" "${WORK}/one.stp" --odds "${WORK}/even.txt")

# --- Exit 3 -----------------------------------------------------------------------------------

regex_escape(missing "${WORK}/missing.txt")
check(NAME "missing estimates" EXIT 3 ERR_MATCH "^Soubor nelze přečíst: ${missing} \\(.+\\)\n$"
    ARGS chances "${WORK}/one.stp" --odds "${WORK}/missing.txt")
check(NAME "estimates are a folder" EXIT 3 ERR_MATCH "^Soubor nelze přečíst: .+ \\(.+\\)\n$"
    ARGS chances "${WORK}/one.stp" --odds "${WORK}")
# Each bad file refused with its line; nothing is printed on standard output.
file(WRITE "${WORK}/short.txt" "odds\n2,10 3,40 3,60\n2,10 3,40\n")
check(NAME "two numbers" EXIT 3
    ERR "${WORK}/short.txt: Řádek 3 (zápas 2): čekají se tři čísla pro „1“, „0“ a „2“, je „2,10 3,40“.\n"
    ARGS chances "${WORK}/one.stp" --odds "${WORK}/short.txt")
estimates(one_odds odds "2,10 3,40 3,60" "1 3,40 3,60")
check(NAME "odds of 1" EXIT 3 ERR "${WORK}/one_odds.txt: Řádek 4 (zápas 2): kurz musí být větší než 1.\n"
    ARGS chances "${WORK}/one.stp" --odds "${WORK}/one_odds.txt")
check(NAME "no form line" EXIT 3
    ERR "${WORK}/form.txt: Řádek 1: první řádek musí být „percent“ (procenta) nebo „odds“ (kurzy), je „kurzy“.\n"
    ARGS chances "${WORK}/one.stp" --odds "${WORK}/form.txt")
# The file's own text in the message is escaped, so no escape or OSC sequence reaches the terminal.
string(ASCII 27 esc)
string(ASCII 7 bel)
file(WRITE "${WORK}/escapes.txt" "${esc}]0;title${bel}\n")
check(NAME "form line with escapes" EXIT 3
    ERR "${WORK}/escapes.txt: Řádek 1: první řádek musí být „percent“ (procenta) nebo „odds“ (kurzy), je „\\x1b]0;title\\x07“.\n"
    ARGS chances "${WORK}/one.stp" --odds "${WORK}/escapes.txt")
file(WRITE "${WORK}/escapes.txt" "odds\n2,10 ${esc}[31m 3,60\n")
check(NAME "a number with escapes" EXIT 3 ERR_MATCH "^[^${esc}${bel}]*\\\\x1b\\[31m[^${esc}${bel}]*\n$"
    ARGS chances "${WORK}/one.stp" --odds "${WORK}/escapes.txt")
check(NAME "columns with bad estimates" EXIT 3 ERR "${WORK}/one_odds.txt: Řádek 4 (zápas 2): kurz musí být větší než 1.\n"
    ARGS columns "${WORK}/one.stp" --odds "${WORK}/one_odds.txt")
regex_escape(missingSystem "${WORK}/missing.stp")
check(NAME "missing system" EXIT 3 ERR_MATCH "^Soubor nelze přečíst: ${missingSystem} \\(.+\\)\n$"
    ARGS chances "${WORK}/missing.stp" --odds "${WORK}/even.txt")

finish()
