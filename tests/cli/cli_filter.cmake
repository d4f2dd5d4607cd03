# losar-cli filter: one remove or add pass of the range rule; writes the system with its new flags
# and prints the number of all and of selected columns.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

foreach(name tools_sys empty0 blank1 bad_mark)
    fixture(${name})
endforeach()
set(SYS "${WORK}/tools_sys.stp")
set(OUT "${WORK}/out.stp")
remember("${SYS}" SYS_HASH)

set(MATCHES_RULE "Zápasy jsou čísla 1 až 13 a rozpětí OD-DO oddělená čárkami, např. 1,2,5-9.")
set(TIPS_RULE "Tipy jsou 1, 0 a 2 oddělené čárkami, např. 1,2.")
set(MODE_RULE "Příkaz filter potřebuje právě jednu z voleb --remove (odstraň) a --add (přidej).\n")

# --- Exit 0 -----------------------------------------------------------------------------------
# The columns of tools_sys (see the fixture), by their 1s, 0s and 2s over all 13 matches and over
# matches 1 to 3; column 3 is unselected.

# A 2 in matches 1 to 3: columns 2 to 5; removing leaves column 1 alone.
check(NAME "remove by 2s in some matches" EXIT 0 OUT "columns\t5\nselected\t1\n"
    ARGS filter "${SYS}" --remove --matches 1-3 --tips 2 --twos 1-13 -o "${OUT}")
expect_file("${OUT}" tools_sys_no2)
expect_unchanged("${SYS}" "${SYS_HASH}")
# The same in another order of values and options.
file(REMOVE "${OUT}")
check(NAME "values in any order" EXIT 0 OUT "columns\t5\nselected\t1\n"
    ARGS filter -o "${OUT}" --twos 1-13 --tips 2 --matches 3,2,1,2 --remove "${SYS}")
expect_file("${OUT}" tools_sys_no2)

# Thirteen 1s or two 2s: the ranges of the ticked tips are joined by or (columns 1 and 5).
check(NAME "or of two tips" EXIT 0 OUT "columns\t5\nselected\t2\n"
    ARGS filter "${SYS}" --remove --matches 1-13 --tips 2,1 --ones 13-13 --twos 2-2 -o "${OUT}")
expect_file("${OUT}" tools_sys_or)

# Add: one 0 in matches 1 to 3 brings back column 3 and keeps the others; all five selected.
check(NAME "add brings back an unselected column" EXIT 0 OUT "columns\t5\nselected\t5\n"
    ARGS filter "${SYS}" --add --matches 1,2-3 --tips 0 --draws 1-1 -o "${OUT}")
# The fixed double "10" of match 4 counts as a 0 (every column meets the rule) and not as a 2.
check(NAME "fixed double counts for 0" EXIT 0 OUT "columns\t5\nselected\t0\n"
    ARGS filter "${SYS}" --remove --matches 4 --tips 0 --draws 1-1 -o "${OUT}")
check(NAME "fixed double is no 2" EXIT 0 OUT "columns\t5\nselected\t4\n"
    ARGS filter "${SYS}" --remove --matches 4 --tips 2 --twos 1-13 -o "${OUT}")
expect_file("${OUT}" tools_sys)

# Rules that can never hold leave every flag as it was, and the file is still written.
file(REMOVE "${OUT}")
check(NAME "no tip ticked" EXIT 0 OUT "columns\t5\nselected\t4\n"
    ARGS filter "${SYS}" --remove --matches 1-13 -o "${OUT}")
expect_file("${OUT}" tools_sys)
check(NAME "MIN above MAX" EXIT 0 OUT "columns\t5\nselected\t4\n"
    ARGS filter "${SYS}" --remove --tips 1 --ones 5-4 --matches 1-13 -o "${OUT}")
expect_file("${OUT}" tools_sys)
# No match looked at: every count is 0, so a range from 0 takes every column.
check(NAME "no match toggled" EXIT 0 OUT "columns\t5\nselected\t0\n"
    ARGS filter "${SYS}" --remove --tips 1 -o "${OUT}")
check(NAME "empty lists are no matches and no tips" EXIT 0 OUT "columns\t5\nselected\t4\n"
    ARGS filter "${SYS}" --remove --matches= --tips= -o "${OUT}")

# A saved empty system is one blank column: no tip in any cell.
check(NAME "a saved empty system" EXIT 0 OUT "columns\t1\nselected\t1\n"
    ARGS filter "${WORK}/blank1.stp" --add --matches 1-13 --tips 1 --ones 0-0 -o "${OUT}")

# --rules: the filters of a rules file. Only column 1 (1 1 1 10 1 ...) allows the word of thirteen
# 1s; the run of one tip over all 13 matches holds for every column, so --add brings back 3.
file(WRITE "${WORK}/base.txt" "# základní sloupec\nbase 1111111111111 hits 13\n")
file(WRITE "${WORK}/series.txt" "series 1-13\n")
file(WRITE "${WORK}/bad_rules.txt" "changes 1-3\nseries 9-2\n")
check(NAME "rules: remove failing" EXIT 0 OUT "columns\t5\nselected\t1\n"
    ARGS filter "${SYS}" --remove --rules "${WORK}/base.txt" -o "${OUT}")
check(NAME "rules: the written flags" EXIT 0 OUT "111(10)111111111\n"
    ARGS export "${OUT}")
check(NAME "rules: add passing" EXIT 0 OUT "columns\t5\nselected\t5\n"
    ARGS filter "${SYS}" --add --rules "${WORK}/series.txt" -o "${OUT}")
file(REMOVE "${OUT}")
check(NAME "rules: a bad line is named" EXIT 3
    ERR "Chybná pravidla filtrů: ${WORK}/bad_rules.txt: Řádek 2: v rozsahu „9-2“ je MIN větší než MAX.\n"
    ARGS filter "${SYS}" --remove --rules "${WORK}/bad_rules.txt" -o "${OUT}")
expect_no_file("${OUT}")
regex_escape(missing_rules "${WORK}/missing.txt")
check(NAME "rules: a missing file" EXIT 3 ERR_MATCH "^Soubor nelze přečíst: ${missing_rules} \\(.+\\)\n$"
    ARGS filter "${SYS}" --remove --rules "${WORK}/missing.txt" -o "${OUT}")
expect_no_file("${OUT}")
# With estimates: "1" the favourite everywhere; at least 12 favourites keeps column 1 alone
# (1 1 1 10 1 …: 13, its 10 read as 1); column 4 (1 2 0 10 1 …) has 11 at best. Without the
# estimates such a rule would hold for no column: refused, naming --odds, nothing written.
file(WRITE "${WORK}/home.txt" "percent\n50 30 20\n50 30 20\n50 30 20\n50 30 20\n50 30 20\n50 30 20\n"
    "50 30 20\n50 30 20\n50 30 20\n50 30 20\n50 30 20\n50 30 20\n50 30 20\n")
file(WRITE "${WORK}/favourites.txt" "favourites 12-13\n")
check(NAME "rules with estimates" EXIT 0 OUT "columns\t5\nselected\t1\n"
    ARGS filter "${SYS}" --remove --rules "${WORK}/favourites.txt" --odds "${WORK}/home.txt" -o "${OUT}")
file(REMOVE "${OUT}")
foreach(condition "favourites 12-13" "seconds 0-1" "outsiders 0" "odds 5-100")
    file(WRITE "${WORK}/on_estimates.txt" "changes 0-12\n${condition}\n")
    foreach(mode --remove --add)
        check(NAME "rules on estimates without them: ${condition} ${mode}" EXIT 2
            ERR "Pravidla filtrů ${WORK}/on_estimates.txt mají podmínku na odhadech (odds, favourites, seconds nebo outsiders); soubor odhadů zadejte volbou --odds.\n"
            ARGS filter "${SYS}" ${mode} --rules "${WORK}/on_estimates.txt" -o "${OUT}")
        expect_no_file("${OUT}")
    endforeach()
endforeach()
check(NAME "estimates without rules" EXIT 2 ERR "Volba --odds patří k volbě --rules.\n"
    ARGS filter "${SYS}" --remove --odds "${WORK}/home.txt" --tips 1 -o "${OUT}")
check(NAME "rules with a range rule" EXIT 2 ERR "Volbu --rules nelze spojit s volbou --tips.\n"
    ARGS filter "${SYS}" --remove --rules "${WORK}/base.txt" --tips 1 -o "${OUT}")

# --- Exit 1 -----------------------------------------------------------------------------------

file(REMOVE "${OUT}")
check(NAME "no columns" EXIT 1 ERR "Tabulka  s výsledky je neúplná.\n"
    ARGS filter "${WORK}/empty0.stp" --remove --tips 1 -o "${OUT}")
expect_no_file("${OUT}")

# --- Exit 2: nothing read or written ----------------------------------------------------------

check(NAME "neither remove nor add" EXIT 2 ERR "${MODE_RULE}" ARGS filter "${SYS}" --tips 1 -o "${OUT}")
check(NAME "remove and add" EXIT 2 ERR "${MODE_RULE}" ARGS filter "${SYS}" --remove --add -o "${OUT}")
foreach(list "0" "14" "1,,2" "5-" "-5" "9-5" "a" "1;2" "1-13-2" "001")
    check(NAME "bad matches '${list}'" EXIT 2
        ERR "Chybná hodnota volby --matches: „${list}“. ${MATCHES_RULE}\n"
        ARGS filter "${SYS}" --remove "--matches=${list}" -o "${OUT}")
endforeach()
foreach(tips "3" "10" "1,x" "1," "X")
    check(NAME "bad tips '${tips}'" EXIT 2
        ERR "Chybná hodnota volby --tips: „${tips}“. ${TIPS_RULE}\n"
        ARGS filter "${SYS}" --add "--tips=${tips}" -o "${OUT}")
endforeach()
check(NAME "bad range" EXIT 2
    ERR "Chybná hodnota volby --draws: „14-0“. Rozsah je MIN-MAX, celá čísla 0 až 13.\n"
    ARGS filter "${SYS}" --add --draws 14-0 -o "${OUT}")
check(NAME "no output" EXIT 2 ERR "Chybí volba -o (soubor, do kterého se systém zapíše).\n"
    ARGS filter "${SYS}" --add)
check(NAME "option of another command" EXIT 2 ERR "Příkaz filter nepřijímá volbu --results.\n"
    ARGS filter "${SYS}" --add --results 1111111111111 -o "${OUT}")
check(NAME "bad tips with a missing file" EXIT 2
    ERR "Chybná hodnota volby --tips: „7“. ${TIPS_RULE}\n"
    ARGS filter "${WORK}/missing.stp" --add --tips 7 -o "${OUT}")
expect_no_file("${OUT}")

# --- Exit 3 -----------------------------------------------------------------------------------

check(NAME "bad file" EXIT 3 ERR "Błędny format pliku: ${WORK}/bad_mark.stp\n"
    ARGS filter "${WORK}/bad_mark.stp" --add -o "${OUT}")
regex_escape(missing "${WORK}/missing.stp")
check(NAME "missing file" EXIT 3 ERR_MATCH "^Soubor nelze přečíst: ${missing} \\(.+\\)\n$"
    ARGS filter "${WORK}/missing.stp" --add -o "${OUT}")
regex_escape(unwritable "${WORK}/no/such/folder/out.stp")
check(NAME "output cannot be written" EXIT 3 ERR_MATCH "^Soubor nelze zapsat: ${unwritable} \\(.+\\)\n$"
    ARGS filter "${SYS}" --add -o "${WORK}/no/such/folder/out.stp")
expect_no_file("${OUT}")
expect_unchanged("${SYS}" "${SYS_HASH}")

finish()
