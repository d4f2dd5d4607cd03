# losar-cli join: the records of the second file that the first system does not hold are appended;
# OUT gets the first file's header. Nothing is written on any failure.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

foreach(name sys_small join_b empty0 one_new bad_mark)
    fixture(${name})
endforeach()

# --- Exit 0 -----------------------------------------------------------------------------------

# join_b: a duplicate of column 2 (its flag differs, which does not matter), a new column, a
# duplicate of column 1, the new column again (repeats within the file are all added) and a
# second new column.
check(NAME "duplicates left out, repeats added" EXIT 0 OUT "System 1: 3, system 2: 3    Wszystkich: 6\n"
    ARGS join "${WORK}/sys_small.stp" "${WORK}/join_b.stp" -o "${WORK}/ab.stp")
expect_file("${WORK}/ab.stp" join_ab)

check(NAME "a system into itself adds nothing" EXIT 0 OUT "System 1: 3, system 2: 0    Wszystkich: 3\n"
    ARGS join "${WORK}/sys_small.stp" "${WORK}/sys_small.stp" --output "${WORK}/aa.stp")
expect_file("${WORK}/aa.stp" sys_small_saved)

check(NAME "into an empty system" EXIT 0 OUT "System 1: 0, system 2: 3    Wszystkich: 3\n"
    ARGS join "${WORK}/empty0.stp" "${WORK}/sys_small.stp" -o "${WORK}/0a.stp")
expect_file("${WORK}/0a.stp" join_empty_small)

# Writing over the first file works, since both are read whole first.
file(COPY_FILE "${WORK}/sys_small.stp" "${WORK}/inplace.stp")
check(NAME "OUT is FILE1" EXIT 0 OUT "System 1: 3, system 2: 3    Wszystkich: 6\n"
    ARGS join "${WORK}/inplace.stp" "${WORK}/join_b.stp" -o "${WORK}/inplace.stp")
expect_file("${WORK}/inplace.stp" join_ab)

# The largest generated system, 400,001 columns of single tips, takes one more column (400,002
# is the most a system holds) but not three.
check(NAME "largest system" EXIT 0 OUT "columns\t400001\n"
    ERR "Systém je zkrácen: generování se zastavilo na mezi 400001 kombinací a zbylé kombinace vzoru neprošlo (prošlo 400001 z 1594323).\n"
    ARGS generate --pattern "#102,#102,#102,#102,#102,#102,#102,#102,#102,#102,#102,#102,#102"
        -o "${WORK}/big.stp")
check(NAME "up to the capacity" EXIT 0 OUT "System 1: 400001, system 2: 1    Wszystkich: 400002\n"
    ARGS join "${WORK}/big.stp" "${WORK}/one_new.stp" -o "${WORK}/full.stp")
check(NAME "up to the capacity: header" EXIT 0
    OUT "pattern\t#102,#102,#102,#102,#102,#102,#102,#102,#102,#102,#102,#102,#102\nguarantee\t13\nranges\t0-13 0-13 0-13\ncolumns\t400002\nselected\t400002\n"
    ARGS info "${WORK}/full.stp")

# --- The header of OUT: the first file's header as the main window's controls give it back ------
# After Otevři the guarantee group shows a byte beyond its four items as "10", the track bars end
# at 13 and a pattern button is pressed or not; Zapiš then writes what the controls hold and 0 as
# byte 59. A minimum above its maximum stays, since nothing reconciles them. The second file's
# header plays no part. Each row: name, then the first file's header bytes 0..59 and the bytes
# OUT must carry there (the first three matches' pattern bytes, the rest 0; then the guarantee,
# the lowest counts of "1", "0", "2", the highest counts, byte 59).
set(P "01 01 01 01  00 01 01 00  00 00 00 01")
set(header_cases
    "in range, kept|${P}|02 01 00 05 09 0d 07 00|${P}|02 01 00 05 09 0d 07 00"
    "guarantee 9|${P}|09 00 00 00 0d 0d 0d 00|${P}|03 00 00 00 0d 0d 0d 00"
    "guarantee 4|${P}|04 00 00 00 0d 0d 0d 00|${P}|03 00 00 00 0d 0d 0d 00"
    "guarantee 255|${P}|ff 00 00 00 0d 0d 0d 00|${P}|03 00 00 00 0d 0d 0d 00"
    "ranges 20 and 200|${P}|00 14 c8 00 c8 14 0d 00|${P}|00 0d 0d 00 0d 0d 0d 00"
    "ranges 14 and 13|${P}|01 0e 0d 0e 0e 0d 0e 00|${P}|01 0d 0d 0d 0d 0d 0d 00"
    "minimum above maximum|${P}|00 09 0d 05 02 00 03 00|${P}|00 09 0d 05 02 00 03 00"
    "minimum 200 above maximum 3|${P}|00 c8 00 00 03 0d 0d 00|${P}|00 0d 00 00 03 0d 0d 00"
    "pattern bytes 2 to 255|02 03 7f 80  ff 00 fe 00  00 10 00 01|00 00 00 00 0d 0d 0d 00|01 01 01 01  01 00 01 00  00 01 00 01|00 00 00 00 0d 0d 0d 00"
    "byte 59 nonzero|${P}|01 00 00 00 0d 0d 0d 2a|${P}|01 00 00 00 0d 0d 0d 00")
# One record in each input: a column of the first file, and a new one in the second, whose header
# is as odd as a header gets.
set(first_record "02 03 02 02 02 02 02 02 02 02 02 02 02  01")
set(second_record "04 04 02 02 02 02 02 02 02 02 02 02 02  00")
string(REPEAT " 00 00 00 00" 10 rest)
string(REPEAT " ff ff ff ff" 10 odd_rest)
file(WRITE "${WORK}/odd_second.hex"
    "ff ff ff ff  02 02 02 02  80 80 80 80 ${odd_rest}\nfe  c8 c8 c8 c8 c8 c8  ff\n"
    "01 00 00 00  f1 00 02 00\n${second_record}\n")
execute_process(COMMAND "${HEX2BIN}" "${WORK}/odd_second.hex" "${WORK}/odd_second.stp")
foreach(row IN LISTS header_cases)
    string(REPLACE "|" ";" fields "${row}")
    list(GET fields 0 name)
    list(GET fields 1 pattern_in)
    list(GET fields 2 tail_in)
    list(GET fields 3 pattern_out)
    list(GET fields 4 tail_out)
    file(WRITE "${WORK}/odd_first.hex"
        "${pattern_in}${rest}\n${tail_in}\n01 00 00 00  f1 00 02 00\n${first_record}\n")
    file(WRITE "${WORK}/odd_expected.hex"
        "${pattern_out}${rest}\n${tail_out}\n02 00 00 00  f1 00 02 00\n${first_record}\n${second_record}\n")
    execute_process(COMMAND "${HEX2BIN}" "${WORK}/odd_first.hex" "${WORK}/odd_first.stp")
    file(REMOVE "${WORK}/odd_out.stp")
    check(NAME "header: ${name}" EXIT 0 OUT "System 1: 1, system 2: 1    Wszystkich: 2\n"
        ARGS join "${WORK}/odd_first.stp" "${WORK}/odd_second.stp" -o "${WORK}/odd_out.stp")
    file(READ "${WORK}/odd_out.stp" got HEX)
    execute_process(COMMAND "${HEX2BIN}" "${WORK}/odd_expected.hex" "${WORK}/odd_expected.stp")
    file(READ "${WORK}/odd_expected.stp" want HEX)
    if(NOT got STREQUAL want)
        fail_check("header: ${name}\n  written:  ${got}\n  expected: ${want}")
    endif()
endforeach()

# --- Exit 1: beyond the capacity, nothing written --------------------------------------------

check(NAME "beyond the capacity" EXIT 1
    ERR "Spojený systém by měl 400004 kombinací, nejvýše může mít 400002; nic nebylo zapsáno.\n"
    ARGS join "${WORK}/big.stp" "${WORK}/sys_small.stp" -o "${WORK}/over.stp")
expect_no_file("${WORK}/over.stp")
remember("${WORK}/ab.stp" ab_hash)
check(NAME "beyond the capacity leaves an existing file" EXIT 1
    ERR "Spojený systém by měl 400004 kombinací, nejvýše může mít 400002; nic nebylo zapsáno.\n"
    ARGS join "${WORK}/big.stp" "${WORK}/sys_small.stp" -o "${WORK}/ab.stp")
expect_unchanged("${WORK}/ab.stp" "${ab_hash}")

# --- Exit 2 -----------------------------------------------------------------------------------

check(NAME "no output" EXIT 2 ERR "Chybí volba -o (soubor, do kterého se systém zapíše).\n"
    ARGS join "${WORK}/sys_small.stp" "${WORK}/join_b.stp")
check(NAME "empty output name" EXIT 2 ERR "Chybná hodnota volby -o: „“. Je třeba název souboru.\n"
    ARGS join "${WORK}/sys_small.stp" "${WORK}/join_b.stp" "--output=")
check(NAME "one file" EXIT 2 ERR "Příkaz join potřebuje právě dva soubory systému; zadáno souborů: 1.\n"
    ARGS join "${WORK}/sys_small.stp" -o "${WORK}/bad.stp")
check(NAME "three files" EXIT 2 ERR "Příkaz join potřebuje právě dva soubory systému; zadáno souborů: 3.\n"
    ARGS join "${WORK}/sys_small.stp" "${WORK}/join_b.stp" "${WORK}/join_b.stp" -o "${WORK}/bad.stp")
check(NAME "option of another command" EXIT 2 ERR "Příkaz join nepřijímá volbu --selected.\n"
    ARGS join "${WORK}/sys_small.stp" "${WORK}/join_b.stp" --selected -o "${WORK}/bad.stp")
check(NAME "bad argument with missing files" EXIT 2 ERR "Chybí volba -o (soubor, do kterého se systém zapíše).\n"
    ARGS join "${WORK}/missing.stp" "${WORK}/missing.stp")
expect_no_file("${WORK}/bad.stp")
check(NAME "bad argument leaves an existing file" EXIT 2 ERR "Příkaz join nepřijímá volbu --price.\n"
    ARGS join "${WORK}/sys_small.stp" "${WORK}/join_b.stp" --price 1 -o "${WORK}/ab.stp")
expect_unchanged("${WORK}/ab.stp" "${ab_hash}")

# --- Exit 3 -----------------------------------------------------------------------------------

check(NAME "first file damaged" EXIT 3 ERR "Błędny format pliku: ${WORK}/bad_mark.stp\n"
    ARGS join "${WORK}/bad_mark.stp" "${WORK}/join_b.stp" -o "${WORK}/bad.stp")
check(NAME "second file damaged" EXIT 3 ERR "Błędny format pliku: ${WORK}/bad_mark.stp\n"
    ARGS join "${WORK}/sys_small.stp" "${WORK}/bad_mark.stp" -o "${WORK}/bad.stp")
regex_escape(missing "${WORK}/missing.stp")
check(NAME "first file missing" EXIT 3 ERR_MATCH "^Soubor nelze přečíst: ${missing} \\(.+\\)\n$"
    ARGS join "${WORK}/missing.stp" "${WORK}/join_b.stp" -o "${WORK}/bad.stp")
check(NAME "second file missing" EXIT 3 ERR_MATCH "^Soubor nelze přečíst: ${missing} \\(.+\\)\n$"
    ARGS join "${WORK}/sys_small.stp" "${WORK}/missing.stp" -o "${WORK}/bad.stp")
expect_no_file("${WORK}/bad.stp")
check(NAME "damaged file leaves an existing file" EXIT 3 ERR "Błędny format pliku: ${WORK}/bad_mark.stp\n"
    ARGS join "${WORK}/sys_small.stp" "${WORK}/bad_mark.stp" -o "${WORK}/ab.stp")
expect_unchanged("${WORK}/ab.stp" "${ab_hash}")
regex_escape(nowhere "${WORK}/no/such/folder/x.stp")
check(NAME "output cannot be written" EXIT 3 ERR_MATCH "^Soubor nelze zapsat: ${nowhere} \\(.+\\)\n$"
    ARGS join "${WORK}/sys_small.stp" "${WORK}/join_b.stp" -o "${WORK}/no/such/folder/x.stp")
expect_no_file("${WORK}/no")

finish()
