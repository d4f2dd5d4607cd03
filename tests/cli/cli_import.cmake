# losar-cli import: a text of columns (either notation, any case, separators ignored, CR LF,
# comments and empty lines skipped) becomes a system file with every column selected. A bad text
# writes nothing and leaves an existing output as it was.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

fixture(sys_small)

file(WRITE "${WORK}/ab.txt" "# Tiket na kolo 12\r\n1X2 (1x) 111111111\r\n\r\n0(01)2(10)111111111\r\n")
file(WRITE "${WORK}/bad.txt" "1021021021021\n# komentář\n102\n1021021021021\n")
file(WRITE "${WORK}/nothing.txt" "# nic\n\n")
string(REPEAT "1021021021021\n" 400002 full)
file(WRITE "${WORK}/full.txt" "# plný\n${full}")
file(WRITE "${WORK}/over.txt" "${full}1111111111111\n")

# --- Exit 0 -----------------------------------------------------------------------------------

check(NAME "two columns" EXIT 0 OUT "columns\t2\n" ARGS import "${WORK}/ab.txt" -o "${WORK}/ab.stp")
expect_file("${WORK}/ab.stp" import_ab)
check(NAME "as many columns as a system holds" EXIT 0 OUT "columns\t400002\n"
    ARGS import "${WORK}/full.txt" --output "${WORK}/full.stp")

# --- Exit 1: no system to write -------------------------------------------------------------

check(NAME "no columns" EXIT 1 ERR "${WORK}/nothing.txt: Soubor neobsahuje žádnou kombinaci.\n"
    ARGS import "${WORK}/nothing.txt" -o "${WORK}/none.stp")
check(NAME "one column beyond the capacity" EXIT 1
    ERR "${WORK}/over.txt: Spojený systém by měl víc než 400 002 kombinací, nic nebylo přidáno.\n"
    ARGS import "${WORK}/over.txt" -o "${WORK}/none.stp")
expect_no_file("${WORK}/none.stp")

# --- Exit 2 -----------------------------------------------------------------------------------

check(NAME "no output" EXIT 2 ERR "Chybí volba -o (soubor, do kterého se systém zapíše).\n"
    ARGS import "${WORK}/ab.txt")
check(NAME "no text" EXIT 2 ERR "Příkaz import potřebuje právě jeden textový soubor; zadáno souborů: 0.\n"
    ARGS import -o "${WORK}/none.stp")
check(NAME "notation is for export" EXIT 2 ERR "Příkaz import nepřijímá volbu --notation.\n"
    ARGS import "${WORK}/ab.txt" --notation 1x2 -o "${WORK}/none.stp")
expect_no_file("${WORK}/none.stp")

# --- Exit 3: nothing written ------------------------------------------------------------------

check(NAME "bad line" EXIT 3 ERR "${WORK}/bad.txt: Řádek 3 neobsahuje 13 tipů: „102“\n"
    ARGS import "${WORK}/bad.txt" -o "${WORK}/none.stp")
expect_no_file("${WORK}/none.stp")
remember("${WORK}/ab.stp" ab_hash)
check(NAME "bad line leaves an existing file" EXIT 3 ERR "${WORK}/bad.txt: Řádek 3 neobsahuje 13 tipů: „102“\n"
    ARGS import "${WORK}/bad.txt" -o "${WORK}/ab.stp")
expect_unchanged("${WORK}/ab.stp" "${ab_hash}")
# The bad line is quoted with its escape and OSC sequences escaped: nothing of the file reaches the
# terminal as it is.
string(ASCII 27 esc)
string(ASCII 7 bel)
file(WRITE "${WORK}/escapes.txt" "1111111111111\n${esc}]0;title${bel}${esc}[31m102\\\n")
check(NAME "a bad line with escapes" EXIT 3
    ERR "${WORK}/escapes.txt: Řádek 2 neobsahuje 13 tipů: „\\x1b]0;title\\x07\\x1b[31m102\\\\“\n"
    ARGS import "${WORK}/escapes.txt" -o "${WORK}/none.stp")
expect_no_file("${WORK}/none.stp")
# A text far too large to be a system (a sparse file of 270 MB) is refused from its size: with the
# address space held to 150 MiB the tool could not even hold the 256 MiB it once read first. (A
# build with AddressSanitizer reserves far more address space for itself: there the limit stays.)
file(REMOVE "${WORK}/huge.txt")
execute_process(COMMAND truncate -s 270000000 "${WORK}/huge.txt" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    fail_check("cannot make the sparse file")
endif()
execute_process(COMMAND ldd "${CLI}" OUTPUT_VARIABLE libraries ERROR_QUIET)
set(cap "ulimit -v 153600 && ")
if(libraries MATCHES "libasan")
    set(cap "")
endif()
execute_process(COMMAND sh -c "${cap}exec \"$0\" import \"$1\" -o \"$2\"" "${CLI}" "${WORK}/huge.txt"
        "${WORK}/none.stp"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 3 OR NOT out STREQUAL "" OR NOT err STREQUAL "${WORK}/huge.txt: Soubor je na systém příliš velký (nejvýše 256 MiB).\n")
    fail_check("a huge text: exit ${rc}, stdout [${out}], stderr [${err}]")
endif()
file(REMOVE "${WORK}/huge.txt")
expect_no_file("${WORK}/none.stp")
regex_escape(missing "${WORK}/missing.txt")
check(NAME "missing text" EXIT 3 ERR_MATCH "^Soubor nelze přečíst: ${missing} \\(.+\\)\n$"
    ARGS import "${WORK}/missing.txt" -o "${WORK}/none.stp")
# A system file is no text of columns.
regex_escape(sysfile "${WORK}/sys_small.stp")
check(NAME "a system file" EXIT 3 ERR_MATCH "^${sysfile}: Řádek 1 neobsahuje 13 tipů: „"
    ARGS import "${WORK}/sys_small.stp" -o "${WORK}/none.stp")
expect_no_file("${WORK}/none.stp")
regex_escape(nowhere "${WORK}/no/such/folder/x.stp")
check(NAME "output cannot be written" EXIT 3 ERR_MATCH "^Soubor nelze zapsat: ${nowhere} \\(.+\\)\n$"
    ARGS import "${WORK}/ab.txt" -o "${WORK}/no/such/folder/x.stp")
expect_no_file("${WORK}/no")

finish()
