# losar-cli generate: the columns as Start makes them, the file as Save writes it, and every kind
# of bad input with nothing written.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

set(TWO "#102,#102,1,1,1,1,1,1,1,1,1,1,1")
set(THREE "#102,#102,#102,1,1,1,1,1,1,1,1,1,1")
set(ALL "#102,#102,#102,#102,#102,#102,#102,#102,#102,#102,#102,#102,#102")
set(PATTERN_RULE "Vzor je 13 polí oddělených čárkami, zápas 1 první; pole je # (proměnný zápas) a za ním povolené tipy, nebo jen povolené tipy pevného zápasu; tipy jsou 1, 0 a 2, každý nejvýše jednou.")
set(RANGE_RULE "Rozsah je MIN-MAX, celá čísla 0 až 13.")

# --- Exit 0 -----------------------------------------------------------------------------------

# Two mixed open matches: nine columns 11 10 12 01 00 02 21 20 22, all selected; the header holds
# the pattern, guarantee "13" and the track bars at 0-13.
check(NAME "two mixed matches" EXIT 0 OUT "columns\t9\n"
    ARGS generate --pattern "${TWO}" -o "${WORK}/two.stp")
expect_file("${WORK}/two.stp" gen_two_mixed)

# A file written to standard output itself: the bytes there are the file and nothing else, and
# the report goes to standard error.
execute_process(COMMAND "${CLI}" generate --pattern "${TWO}" -o /dev/stdout
    RESULT_VARIABLE rc OUTPUT_FILE "${WORK}/to_stdout.stp" ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "columns\t9\n")
    fail_check("-o /dev/stdout: exit ${rc}, stderr [${err}]")
else()
    message(STATUS "ok: -o /dev/stdout keeps the report off the file")
endif()
expect_file("${WORK}/to_stdout.stp" gen_two_mixed)

# The defaults written out give the same file; --output is -o.
check(NAME "defaults given explicitly" EXIT 0 OUT "columns\t9\n"
    ARGS generate --ones 0-13 --draws 0-13 --twos 0-13 --guarantee 13 --pattern "${TWO}"
        "--output=${WORK}/two_explicit.stp")
expect_file("${WORK}/two_explicit.stp" gen_two_mixed)

check(NAME "guarantee 12 keeps 11 00 22" EXIT 0 OUT "columns\t3\n"
    ARGS generate --pattern "${TWO}" --guarantee 12 -o "${WORK}/two12.stp")
expect_file("${WORK}/two12.stp" gen_two_mixed_g12)

# Ranges count the mixed matches only; fixed fields in any tip order are stored in the order 1 0 2.
check(NAME "ranges and fixed matches" EXIT 0 OUT "columns\t3\n"
    ARGS generate --pattern "#102,#102,#102,10,012,,20,21,2,0,1,1,1" --ones 1-1 --twos 0-0
        -o "${WORK}/ranges.stp")
expect_file("${WORK}/ranges.stp" gen_ranges)

# A mixed match takes only its allowed tips: 1 or 0 in match 1, 2 in match 2.
check(NAME "mixed matches with some tips" EXIT 0 OUT "columns\t2\n"
    ARGS generate --pattern "#10,#2,1,1,1,1,1,1,1,1,1,1,1" -o "${WORK}/some.stp")
check(NAME "mixed matches with some tips: columns 12 02" EXIT 0
    OUT "1\t1\t1\t2${T10}\t1\n2\t1\t0\t2${T10}\t1\n"
    ARGS columns "${WORK}/some.stp")

# Three mixed matches, kept greedily in candidate order when more than g matches differ from every
# column kept before: g = 1 gives 111 100 122 010 001 212 221, g = 2 gives 111 000 222, and g = 3
# cannot be exceeded by three matches, so only the first candidate stays.
check(NAME "three mixed, guarantee 12" EXIT 0 OUT "columns\t7\n"
    ARGS generate --pattern "${THREE}" --guarantee 12 -o "${WORK}/three12.stp")
check(NAME "three mixed, guarantee 12: the columns" EXIT 0
    OUT "1\t1\t1\t1\t1${T10}\n2\t1\t1\t0\t0${T10}\n3\t1\t1\t2\t2${T10}\n4\t1\t0\t1\t0${T10}\n5\t1\t0\t0\t1${T10}\n6\t1\t2\t1\t2${T10}\n7\t1\t2\t2\t1${T10}\n"
    ARGS columns "${WORK}/three12.stp")
check(NAME "three mixed, guarantee 11" EXIT 0 OUT "columns\t3\n"
    ARGS generate --pattern "${THREE}" --guarantee 11 -o "${WORK}/three11.stp")
check(NAME "three mixed, guarantee 11: the columns" EXIT 0
    OUT "1\t1\t1\t1\t1${T10}\n2\t1\t0\t0\t0${T10}\n3\t1\t2\t2\t2${T10}\n"
    ARGS columns "${WORK}/three11.stp")
check(NAME "three mixed, guarantee 10" EXIT 0 OUT "columns\t1\n"
    ARGS generate --pattern "${THREE}" --guarantee 10 -o "${WORK}/three10.stp")
check(NAME "three mixed, guarantee 10: header" EXIT 0
    OUT "pattern\t${THREE}\nguarantee\t10\nranges\t0-13 0-13 0-13\ncolumns\t1\nselected\t1\n"
    ARGS info "${WORK}/three10.stp")

# 3^13 candidates: the run stops once more than 400,000 columns are kept, and says so on standard
# error; the cut system is written all the same.
check(NAME "all matches mixed and open stop at 400001" EXIT 0 OUT "columns\t400001\n"
    ERR "Systém je zkrácen: generování se zastavilo na mezi 400001 kombinací a zbylé kombinace vzoru neprošlo (prošlo 400001 z 1594323).\n"
    ARGS generate --pattern "${ALL}" -o "${WORK}/all.stp")
file(SIZE "${WORK}/all.stp" size)
if(NOT size EQUAL 5600082) # 68 + 14 x 400001
    fail_check("all.stp has ${size} bytes")
endif()

# Saving over an existing file replaces it.
check(NAME "replaces an existing file" EXIT 0 OUT "columns\t9\n"
    ARGS generate --pattern "${TWO}" -o "${WORK}/two12.stp")
expect_file("${WORK}/two12.stp" gen_two_mixed)

# --- Exit 1: no column kept, no file written, an existing file left alone -------------------------

set(NONE "Neexistují kombinace !\n")
check(NAME "ranges 0-0 keep nothing" EXIT 1 ERR "${NONE}"
    ARGS generate --pattern "${TWO}" --ones 0-0 --draws 0-0 --twos 0-0 -o "${WORK}/none.stp")
expect_no_file("${WORK}/none.stp")
check(NAME "a mixed match with no tip keeps nothing" EXIT 1 ERR "${NONE}"
    ARGS generate --pattern "#,#102,1,1,1,1,1,1,1,1,1,1,1" -o "${WORK}/none.stp")
expect_no_file("${WORK}/none.stp")
# A lowest count above the highest passes no candidate.
check(NAME "min above max keeps nothing" EXIT 1 ERR "${NONE}"
    ARGS generate --pattern "${TWO}" --ones 2-1 -o "${WORK}/none.stp")
expect_no_file("${WORK}/none.stp")
remember("${WORK}/two.stp" two_hash)
check(NAME "nothing kept leaves an existing file" EXIT 1 ERR "${NONE}"
    ARGS generate --pattern "${TWO}" --twos 3-13 -o "${WORK}/two.stp")
expect_unchanged("${WORK}/two.stp" "${two_hash}")

# --- Exit 2: bad arguments, nothing written ---------------------------------------------------------

check(NAME "no pattern" EXIT 2 ERR "Chybí volba --pattern (vzor tipů 13 zápasů).\n"
    ARGS generate -o "${WORK}/bad.stp")
check(NAME "no output" EXIT 2 ERR "Chybí volba -o (soubor, do kterého se systém zapíše).\n"
    ARGS generate --pattern "${TWO}")
check(NAME "empty output name" EXIT 2 ERR "Chybná hodnota volby -o: „“. Je třeba název souboru.\n"
    ARGS generate --pattern "${TWO}" "--output=")

foreach(pattern
        "#102,#102,1,1,1,1,1,1,1,1,1,1"        # 12 fields
        "#102,#102,1,1,1,1,1,1,1,1,1,1,1,1"    # 14 fields
        "#103,#102,1,1,1,1,1,1,1,1,1,1,1"      # 3 is no tip
        "#11,#102,1,1,1,1,1,1,1,1,1,1,1"       # a tip twice
        "#102,1#,1,1,1,1,1,1,1,1,1,1,1"        # # after the tips
        "##1,#102,1,1,1,1,1,1,1,1,1,1,1"       # # twice
        "#102, #102,1,1,1,1,1,1,1,1,1,1,1"     # a blank
        "X,#102,1,1,1,1,1,1,1,1,1,1,1")
    check(NAME "bad pattern ${pattern}" EXIT 2
        ERR "Chybná hodnota volby --pattern: „${pattern}“. ${PATTERN_RULE}\n"
        ARGS generate --pattern "${pattern}" -o "${WORK}/bad.stp")
endforeach()
check(NAME "empty pattern value" EXIT 2 ERR "Chybná hodnota volby --pattern: „“. ${PATTERN_RULE}\n"
    ARGS generate "--pattern=" -o "${WORK}/bad.stp")
check(NAME "no mixed match" EXIT 2
    ERR "Chybná hodnota volby --pattern: „1,1,1,1,1,1,1,1,1,1,1,1,102“. Vzor je prázdný: alespoň jeden zápas musí být proměnný (pole s #).\n"
    ARGS generate --pattern "1,1,1,1,1,1,1,1,1,1,1,1,102" -o "${WORK}/bad.stp")

foreach(option ones draws twos)
    foreach(range "14-14" "0-14" "3" "a-3" "1-2-3" "-1-3" "1-" "-5" "1 - 3" "" "100-1")
        check(NAME "bad range --${option} ${range}" EXIT 2
            ERR "Chybná hodnota volby --${option}: „${range}“. ${RANGE_RULE}\n"
            ARGS generate --pattern "${TWO}" "--${option}=${range}" -o "${WORK}/bad.stp")
    endforeach()
endforeach()

foreach(guarantee "9" "14" "0" "13 " "x" "")
    check(NAME "bad guarantee '${guarantee}'" EXIT 2
        ERR "Chybná hodnota volby --guarantee: „${guarantee}“. Záruka je 13, 12, 11 nebo 10.\n"
        ARGS generate --pattern "${TWO}" "--guarantee=${guarantee}" -o "${WORK}/bad.stp")
endforeach()

check(NAME "unknown option" EXIT 2 ERR "Neznámá volba --foo. Nápověda: losar-cli --help\n"
    ARGS generate --pattern "${TWO}" --foo -o "${WORK}/bad.stp")
check(NAME "option of another command" EXIT 2 ERR "Příkaz generate nepřijímá volbu --price.\n"
    ARGS generate --pattern "${TWO}" --price 1 -o "${WORK}/bad.stp")
check(NAME "option given twice" EXIT 2 ERR "Volba --ones je zadána vícekrát.\n"
    ARGS generate --pattern "${TWO}" --ones 0-13 --ones 0-13 -o "${WORK}/bad.stp")
check(NAME "-o and --output" EXIT 2 ERR "Volba -o je zadána vícekrát.\n"
    ARGS generate --pattern "${TWO}" -o "${WORK}/bad.stp" --output "${WORK}/bad2.stp")
check(NAME "a file argument" EXIT 2
    ERR "Příkaz generate nepřijímá žádný soubor (výstup se zadává volbou -o); zadáno souborů: 1.\n"
    ARGS generate "${WORK}/two.stp" --pattern "${TWO}" -o "${WORK}/bad.stp")
check(NAME "a value missing" EXIT 2 ERR_MATCH "^.*--ones.*\n$"
    ARGS generate --pattern "${TWO}" -o "${WORK}/bad.stp" --ones)
expect_no_file("${WORK}/bad.stp")
expect_no_file("${WORK}/bad2.stp")

check(NAME "bad argument leaves an existing file" EXIT 2
    ERR "Chybná hodnota volby --guarantee: „9“. Záruka je 13, 12, 11 nebo 10.\n"
    ARGS generate --pattern "${THREE}" --guarantee 9 -o "${WORK}/two.stp")
expect_unchanged("${WORK}/two.stp" "${two_hash}")

# --- Exit 3: the file cannot be written ------------------------------------------------------------

regex_escape(missing_dir "${WORK}/no/such/folder/x.stp")
check(NAME "folder does not exist" EXIT 3 ERR_MATCH "^Soubor nelze zapsat: ${missing_dir} \\(.+\\)\n$"
    ARGS generate --pattern "${TWO}" -o "${WORK}/no/such/folder/x.stp")
expect_no_file("${WORK}/no")
file(MAKE_DIRECTORY "${WORK}/folder.stp")
regex_escape(folder "${WORK}/folder.stp")
check(NAME "output is a folder" EXIT 3 ERR_MATCH "^Soubor nelze zapsat: ${folder} \\(.+\\)\n$"
    ARGS generate --pattern "${TWO}" -o "${WORK}/folder.stp")
if(NOT IS_DIRECTORY "${WORK}/folder.stp")
    fail_check("the folder was replaced")
endif()
file(GLOB leftovers "${WORK}/folder.stp*")
list(LENGTH leftovers n)
if(NOT n EQUAL 1)
    fail_check("a failed save left files behind: ${leftovers}")
endif()

finish()
