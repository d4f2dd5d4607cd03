# losar-cli verify and generate --economical: the guarantee proven over every allowed result, the
# method recorded in header byte 59.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

foreach(name gen_two_mixed_g12 verify_broken blank1 empty0 bad_mark)
    fixture(${name})
endforeach()

set(TWO "#102,#102,1,1,1,1,1,1,1,1,1,1,1")
set(THREE "#102,#102,#102,1,1,1,1,1,1,1,1,1,1")
set(FOUR "#102,#102,#102,#102,1,1,1,1,1,1,1,1,1")

# byte59(PATH VAR): header byte 59 as two hex digits.
function(byte59 path var)
    file(READ "${path}" hex OFFSET 59 LIMIT 1 HEX)
    set(${var} "${hex}" PARENT_SCOPE)
endfunction()

# --- verify --------------------------------------------------------------------------------------

# Columns 11, 00, 22 of two open matches: every one of the 9 results differs from one of them in
# at most one match, so the worst result still gets 12 hits.
check(NAME "a greedy system holds its guarantee" EXIT 0 OUT "results\t9\nworst\t12\nguarantee\t12\n"
    ARGS verify "${WORK}/gen_two_mixed_g12.stp")
# The same columns with "13" in the header: the first result one match away is 1 then 0, and the
# fixed matches carry their tip 1.
check(NAME "a broken guarantee names a result" EXIT 1
    OUT "results\t9\nworst\t12\nguarantee\t13\nbreaks\t1011111111111\n"
    ARGS verify "${WORK}/verify_broken.stp")
# A saved empty system has no selected column: its one result (all matches fixed) gets nothing.
check(NAME "no selected column guarantees nothing" EXIT 1
    OUT "results\t1\nworst\t0\nguarantee\t13\nbreaks\t1111111111111\n"
    ARGS verify "${WORK}/blank1.stp")
check(NAME "no columns" EXIT 1 ERR "Tabulka  s výsledky je neúplná.\n" ARGS verify "${WORK}/empty0.stp")
check(NAME "not a system file" EXIT 3 ERR "Błędny format pliku: ${WORK}/bad_mark.stp\n"
    ARGS verify "${WORK}/bad_mark.stp")
# Hand-made columns whose mixed cells hold several tips: every column all "(102)" but one cell
# "(10)" or "(12)", 26 columns of 2 x 3^12 words each, more start words than the space holds
# results many times over. Each column covers every result its cells allow, and in match 1 every
# tip is in "(10)" or "(12)": every result gets 13 hits.
set(text "")
foreach(match RANGE 1 13)
    foreach(cell "(10)" "(12)")
        set(row "")
        foreach(m RANGE 1 13)
            if(m EQUAL match)
                string(APPEND row "${cell}")
            else()
                string(APPEND row "(102)")
            endif()
        endforeach()
        string(APPEND text "${row}\n")
    endforeach()
endforeach()
file(WRITE "${WORK}/many_tips.txt" "${text}")
check(NAME "columns of many tips import" EXIT 0 OUT "columns\t26\n"
    ARGS import "${WORK}/many_tips.txt" -o "${WORK}/many_tips.stp")
check(NAME "columns of many tips are proven" EXIT 0 OUT "results\t1594323\nworst\t13\nguarantee\t13\n"
    ARGS verify "${WORK}/many_tips.stp")
check(NAME "verify without a file" EXIT 2
    ERR "Příkaz verify potřebuje právě jeden soubor systému; zadáno souborů: 0.\n" ARGS verify)
check(NAME "verify takes no option" EXIT 2 ERR "Příkaz verify nepřijímá volbu --economical.\n"
    ARGS verify "${WORK}/gen_two_mixed_g12.stp" --economical)

# --- generate --economical -----------------------------------------------------------------------

# Four open matches, "12": 81 results and 9 within one tip of each column, so 9 columns at least;
# the Hamming code of length 4 has exactly 9. The file says how it was made.
check(NAME "economical 12 on four matches" EXIT 0 OUT "columns\t9\n"
    ARGS generate --pattern "${FOUR}" --guarantee 12 --economical -o "${WORK}/four12.stp")
byte59("${WORK}/four12.stp" method)
if(NOT method STREQUAL "01")
    fail_check("four12.stp: byte 59 is ${method}, expected 01")
endif()
check(NAME "economical 12 on four matches holds" EXIT 0 OUT "results\t81\nworst\t12\nguarantee\t12\n"
    ARGS verify "${WORK}/four12.stp")
check(NAME "economical 12 on four matches: header" EXIT 0
    OUT "pattern\t${FOUR}\nguarantee\t12\nranges\t0-13 0-13 0-13\ncolumns\t9\nselected\t9\n"
    ARGS info "${WORK}/four12.stp")

# Three matches and "10": any one column misses at most three, so one column is enough.
check(NAME "economical 10 on three matches" EXIT 0 OUT "columns\t1\n"
    ARGS generate --pattern "${THREE}" --guarantee 10 --economical -o "${WORK}/three10.stp")
check(NAME "economical 10 on three matches holds" EXIT 0 OUT "results\t27\nworst\t10\nguarantee\t10\n"
    ARGS verify "${WORK}/three10.stp")

# Ranges: only the 12 columns with exactly one draw are allowed. For any one column some allowed
# column differs in all three matches (011 and 202), so one is not enough; 011 and 022 cover all.
check(NAME "economical with ranges" EXIT 0 OUT "columns\t2\n"
    ARGS generate --pattern "${THREE}" --draws 1-1 --guarantee 11 --economical -o "${WORK}/draw1.stp")
check(NAME "economical with ranges holds" EXIT 0 OUT "results\t12\nworst\t11\nguarantee\t11\n"
    ARGS verify "${WORK}/draw1.stp")

# --outside-ranges: the same 12 results, and the system may hold any column. 000 differs from each
# of them in two matches, so that one column outside the ranges holds "11" alone; the header keeps
# the ranges, and verify proves it over their results.
check(NAME "outside the ranges" EXIT 0 OUT "columns\t1\n"
    ARGS generate --pattern "${THREE}" --draws 1-1 --guarantee 11 --economical --outside-ranges
        -o "${WORK}/draw1_outside.stp")
check(NAME "outside the ranges holds" EXIT 0 OUT "results\t12\nworst\t11\nguarantee\t11\n"
    ARGS verify "${WORK}/draw1_outside.stp")
check(NAME "outside the ranges: the column and the ranges" EXIT 0 OUT "0001111111111\n"
    ARGS export "${WORK}/draw1_outside.stp")
check(NAME "outside the ranges: header" EXIT 0
    OUT "pattern\t${THREE}\nguarantee\t11\nranges\t0-13 1-1 0-13\ncolumns\t1\nselected\t1\n"
    ARGS info "${WORK}/draw1_outside.stp")
check(NAME "outside the ranges needs economical" EXIT 2
    ERR "Volba --outside-ranges patří k úspornému zkrácení (--economical).\n"
    ARGS generate --pattern "${THREE}" --draws 1-1 --guarantee 11 --outside-ranges -o "${WORK}/no.stp")
expect_no_file("${WORK}/no.stp")

# "13" has nothing to economise: the file is the one generation writes, byte 59 0.
check(NAME "economical 13 is generation" EXIT 0 OUT "columns\t9\n"
    ARGS generate --pattern "${TWO}" --economical -o "${WORK}/two.stp")
expect_file("${WORK}/two.stp" gen_two_mixed)

check(NAME "economical with nothing allowed" EXIT 1 ERR "Neexistují kombinace !\n"
    ARGS generate --pattern "${TWO}" --guarantee 12 --ones 0-0 --draws 0-0 --twos 0-0 --economical
        -o "${WORK}/none.stp")
expect_no_file("${WORK}/none.stp")

# --rules: the results the filters pass. Five open matches, the others without a tip (they allow
# every tip); at most one change of tip leaves 3 + 4 * 3 * 2 = 27 of the 243 results.
set(FIVE "#102,#102,#102,#102,#102,,,,,,,,")
file(WRITE "${WORK}/calm.txt" "changes 0-1\n")
check(NAME "rules: the full system of the filtered results" EXIT 0 OUT "columns\t27\n"
    ARGS generate --pattern "${FIVE}" --rules "${WORK}/calm.txt" -o "${WORK}/calm13.stp")
check(NAME "rules: proven over them" EXIT 0 OUT "results\t27\nworst\t13\nguarantee\t13\n"
    ARGS verify "${WORK}/calm13.stp" --rules "${WORK}/calm.txt")
check(NAME "rules: economical 12 over the filtered results" EXIT 0 OUT_MATCH "^columns\t[0-9]+\n$"
    ARGS generate --pattern "${FIVE}" --guarantee 12 --economical --rules "${WORK}/calm.txt" -o "${WORK}/calm12.stp")
check(NAME "rules: economical 12 proven over them" EXIT 0 OUT "results\t27\nworst\t12\nguarantee\t12\n"
    ARGS verify "${WORK}/calm12.stp" --rules "${WORK}/calm.txt")
# Over every result the filtered system leaves results far behind.
check(NAME "rules: not over every result" EXIT 1 OUT_MATCH "^results\t243\nworst\t([0-9]|1[01])\nguarantee\t12\nbreaks\t[102]+\n$"
    ARGS verify "${WORK}/calm12.stp")
file(WRITE "${WORK}/bad_rules.txt" "changes 13\n")
check(NAME "rules: a bad file" EXIT 3
    ERR "Chybná pravidla filtrů: ${WORK}/bad_rules.txt: Řádek 1: „13“ leží mimo 0 až 12.\n"
    ARGS verify "${WORK}/calm12.stp" --rules "${WORK}/bad_rules.txt")
check(NAME "rules: estimates without rules" EXIT 2 ERR "Volba --odds patří k volbě --rules.\n"
    ARGS verify "${WORK}/calm12.stp" --odds "${WORK}/calm.txt")
# A condition on estimates without --odds would leave no result to prove over, and no column to
# generate: refused, naming --odds.
file(WRITE "${WORK}/favourites.txt" "favourites 1-5\n")
set(NEEDS_ODDS "Pravidla filtrů ${WORK}/favourites.txt mají podmínku na odhadech (odds, favourites, seconds nebo outsiders); soubor odhadů zadejte volbou --odds.\n")
check(NAME "rules: verify, estimates needed" EXIT 2 ERR "${NEEDS_ODDS}"
    ARGS verify "${WORK}/calm12.stp" --rules "${WORK}/favourites.txt")
file(REMOVE "${WORK}/none.stp")
check(NAME "rules: generate, estimates needed" EXIT 2 ERR "${NEEDS_ODDS}"
    ARGS generate --pattern "${FIVE}" --rules "${WORK}/favourites.txt" -o "${WORK}/none.stp")
expect_no_file("${WORK}/none.stp")
check(NAME "rules: generate, estimates without rules" EXIT 2 ERR "Volba --odds patří k volbě --rules.\n"
    ARGS generate --pattern "${FIVE}" --odds "${WORK}/calm.txt" -o "${WORK}/none.stp")
expect_no_file("${WORK}/none.stp")

finish()
