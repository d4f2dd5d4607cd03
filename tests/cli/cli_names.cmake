# File names as the bytes the shell passes, not text: a name with a byte that is no UTF-8 is read
# and written under exactly that name, by every command. "-" is standard input or output, "./-" a
# file so named. Names and rejected arguments in messages show control characters as visible
# escapes, and a rejected argument is cut to 80 characters.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

foreach(name sys_small join_b join_ab gen_two_mixed bad_mark test_sys hist_two tools_sys)
    fixture(${name})
endforeach()
string(ASCII 255 FF)
string(ASCII 254 FE)
string(ASCII 27 ESC)
string(ASCII 7 BEL)
string(ASCII 239 191 189 REPLACEMENT) # U+FFFD, what a decoding that loses bytes puts in their place
string(ASCII 192 128 C080) # overlong forms of U+0000 and U+007F: no UTF-8
string(ASCII 193 191 C1BF)
set(TWO "#102,#102,1,1,1,1,1,1,1,1,1,1,1")

# folder_holds(DIR names...): DIR holds exactly these entries, so nothing went to another name.
function(folder_holds dir)
    file(GLOB entries RELATIVE "${dir}" "${dir}/*" "${dir}/.*")
    list(SORT entries)
    set(expected ${ARGN})
    list(SORT expected)
    if(NOT "${entries}" STREQUAL "${expected}")
        fail_check("${dir} holds [${entries}], expected [${expected}]")
    endif()
    set(FAILURES ${FAILURES} PARENT_SCOPE)
endfunction()

regex_escape(work "${WORK}")

# expect_pdf_start(PATH): the file was written and begins as a PDF 1.4 does.
function(expect_pdf_start path)
    if(NOT EXISTS "${path}")
        fail_check("${path} was not written")
    else()
        file(READ "${path}" head LIMIT 9)
        if(NOT head STREQUAL "%PDF-1.4\n")
            fail_check("${path} is no PDF 1.4")
        endif()
    endif()
    set(FAILURES ${FAILURES} PARENT_SCOPE)
endfunction()

if(WINDOWS)
    # --- Windows: names are UTF-16 text, folders come with drive letters and "\", some names
    # are devices --------------------------------------------------------------------------------
    file(MAKE_DIRECTORY "${WORK}/win/Složka č. 1")
    file(COPY_FILE "${WORK}/sys_small.stp" "${WORK}/win/Složka č. 1/Systém č.1.stp")
    # The drive of the work folder, as Wine shows the root of the build machine.
    string(REPLACE "/" "\\" native "${WORK}/win")
    set(native "Z:${native}")
    # Messages show every backslash doubled, so that none passes for an escape.
    string(REPLACE "\\" "\\\\" native_shown "${native}")
    set(info_small "pattern\t#102,#10,12,,,,,,,,,,\nguarantee\t11\nranges\t1-5 0-13 2-7\ncolumns\t3\nselected\t2\n")
    check(NAME "read a Czech name through a drive letter and backslashes" EXIT 0 OUT "${info_small}"
        ARGS info "${native}\\Složka č. 1\\Systém č.1.stp")
    check(NAME "-o a Czech name, backslashes" EXIT 0 OUT "columns\t9\n"
        ARGS generate --pattern "${TWO}" -o "${native}\\Složka č. 1\\Dvě ž.stp")
    expect_file("${WORK}/win/Složka č. 1/Dvě ž.stp" gen_two_mixed)
    check(NAME "-o a Czech name over an existing file" EXIT 0 OUT "columns\t9\n"
        ARGS generate --pattern "${TWO}" -o "${WORK}/win/Složka č. 1/Systém č.1.stp")
    expect_file("${WORK}/win/Složka č. 1/Systém č.1.stp" gen_two_mixed)
    folder_holds("${WORK}/win/Složka č. 1" "Dvě ž.stp" "Systém č.1.stp")
    # A device name is no file, with any extension and in any case: refused with the reason in Czech
    # (Windows calls it an invalid name), nothing written, nothing waited for.
    foreach(device CON aux.stp Nul.txt com1.wyn)
        check(NAME "-o ${device} refused" EXIT 3 ERR "Soubor nelze zapsat: ${device} (Neplatný argument)\n"
            DIR "${WORK}/win" ARGS generate --pattern "${TWO}" -o "${device}")
        check(NAME "info ${device} refused" EXIT 3 ERR "Soubor nelze přečíst: ${device} (Neplatný argument)\n"
            DIR "${WORK}/win" ARGS info "${device}")
    endforeach()
    folder_holds("${WORK}/win" "Složka č. 1")
    check(NAME "-o into a folder that is not there" EXIT 3
        ERR "Soubor nelze zapsat: ${native_shown}\\\\není\\\\x.stp (Soubor nebo složka neexistuje)\n"
        ARGS generate --pattern "${TWO}" -o "${native}\\není\\x.stp")
    check(NAME "a missing Czech name" EXIT 3
        ERR "Soubor nelze přečíst: ${native_shown}\\\\Žádný.stp (Soubor nebo složka neexistuje)\n"
        ARGS info "${native}\\Žádný.stp")
else()
    # --- Names that are no UTF-8 --------------------------------------------------------------------

    file(MAKE_DIRECTORY "${WORK}/raw")
    file(COPY_FILE "${WORK}/sys_small.stp" "${WORK}/raw/small${FF}.stp")
    check(NAME "read a name with byte ff" EXIT 0
        OUT "pattern\t#102,#10,12,,,,,,,,,,\nguarantee\t11\nranges\t1-5 0-13 2-7\ncolumns\t3\nselected\t2\n"
        ARGS info "${WORK}/raw/small${FF}.stp")

    check(NAME "-o with byte ff" EXIT 0 OUT "columns\t9\n"
        ARGS generate --pattern "${TWO}" -o "${WORK}/raw/two${FF}.stp")
    expect_file("${WORK}/raw/two${FF}.stp" gen_two_mixed)
    folder_holds("${WORK}/raw" "small${FF}.stp" "two${FF}.stp")

    # b\xfe.stp does not exist yet: it is missing under its own name, not under a decoded one.
    regex_escape(raw "${WORK}/raw")
    check(NAME "missing file with byte fe" EXIT 3 ERR_MATCH "^Soubor nelze přečíst: ${raw}/b\\\\xfe\\.stp \\(.+\\)\n$"
        ARGS join "${WORK}/raw/small${FF}.stp" "${WORK}/raw/b${FE}.stp" -o "${WORK}/raw/ab${FF}${FE}.stp")
    expect_no_file("${WORK}/raw/ab${FF}${FE}.stp")
    file(COPY_FILE "${WORK}/join_b.stp" "${WORK}/raw/b${FE}.stp")
    check(NAME "join: every name with bytes ff and fe" EXIT 0 OUT "System 1: 3, system 2: 3    Wszystkich: 6\n"
        ARGS join "${WORK}/raw/small${FF}.stp" "${WORK}/raw/b${FE}.stp" -o "${WORK}/raw/ab${FF}${FE}.stp")
    expect_file("${WORK}/raw/ab${FF}${FE}.stp" join_ab)

    # Over an existing file: replaced whole, its permissions kept, no temporary file left behind.
    file(COPY_FILE "${WORK}/sys_small.stp" "${WORK}/raw/old${FF}.stp")
    file(CHMOD "${WORK}/raw/old${FF}.stp" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ)
    check(NAME "-o with byte ff over an existing file" EXIT 0 OUT "columns\t9\n"
        ARGS generate --pattern "${TWO}" -o "${WORK}/raw/old${FF}.stp")
    expect_file("${WORK}/raw/old${FF}.stp" gen_two_mixed)
    execute_process(COMMAND stat -c %a "${WORK}/raw/old${FF}.stp" OUTPUT_VARIABLE mode OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT mode STREQUAL "640")
        fail_check("the replaced file's permissions are ${mode}, expected 640")
    endif()
    folder_holds("${WORK}/raw" "small${FF}.stp" "two${FF}.stp" "b${FE}.stp" "ab${FF}${FE}.stp" "old${FF}.stp")

    # Around a character beyond U+FFFF whose low half looks like a kept byte (U+10080), and the bytes
    # of an encoded surrogate, which UTF-8 does not allow: each comes back as it was.
    string(ASCII 240 144 130 128 U10080)
    string(ASCII 237 160 128 SURROGATE)
    string(ASCII 226 128 174 RLO) # U+202E, which turns the rest of a line around
    file(COPY_FILE "${WORK}/sys_small.stp" "${WORK}/raw/${U10080}${FF}${SURROGATE}.stp")
    check(NAME "read a name with U+10080 and a surrogate's bytes" EXIT 0
        OUT "pattern\t#102,#10,12,,,,,,,,,,\nguarantee\t11\nranges\t1-5 0-13 2-7\ncolumns\t3\nselected\t2\n"
        ARGS info "${WORK}/raw/${U10080}${FF}${SURROGATE}.stp")
    file(REMOVE "${WORK}/raw/${U10080}${FF}${SURROGATE}.stp")
    check(NAME "bidirectional override shown escaped" EXIT 3
        ERR_MATCH "^Soubor nelze přečíst: ${work}/raw/\\\\u202etxt\\.\\\\xed\\\\xa0\\\\x80 \\(.+\\)\n$"
        ARGS info "${WORK}/raw/${RLO}txt.${SURROGATE}")

    # In a folder whose own name is no UTF-8.
    file(MAKE_DIRECTORY "${WORK}/dir${FF}")
    check(NAME "-o in a folder named with byte ff" EXIT 0 OUT "columns\t9\n"
        ARGS generate --pattern "${TWO}" -o "${WORK}/dir${FF}/x${FE}.stp")
    expect_file("${WORK}/dir${FF}/x${FE}.stp" gen_two_mixed)
    folder_holds("${WORK}/dir${FF}" "x${FE}.stp")

    # A symbolic link named so is followed: its target gets the system, the link stays.
    file(MAKE_DIRECTORY "${WORK}/link")
    file(CREATE_LINK "target${FE}.stp" "${WORK}/link/link${FF}" SYMBOLIC)
    check(NAME "-o a link named with byte ff" EXIT 0 OUT "columns\t9\n"
        ARGS generate --pattern "${TWO}" -o "${WORK}/link/link${FF}")
    expect_file("${WORK}/link/target${FE}.stp" gen_two_mixed)
    if(NOT IS_SYMLINK "${WORK}/link/link${FF}")
        fail_check("the link was replaced")
    endif()
    folder_holds("${WORK}/link" "link${FF}" "target${FE}.stp")

    # A folder is refused, and left as it is.
    regex_escape(folder "${WORK}/dir")
    check(NAME "-o a folder named with byte ff" EXIT 3 ERR_MATCH "^Soubor nelze zapsat: ${folder}\\\\xff \\(.+\\)\n$"
        ARGS generate --pattern "${TWO}" -o "${WORK}/dir${FF}")
    folder_holds("${WORK}/dir${FF}" "x${FE}.stp")

    # --- Every command, every file name ------------------------------------------------------------

    # Beside each name lies its twin with U+FFFD in place of the byte: a name decoded as text would
    # reach the twin instead, so a missing file would be found and a written one would land there.
    set(E "${WORK}/every")
    file(MAKE_DIRECTORY "${E}")
    file(COPY_FILE "${WORK}/hist_two.stp" "${E}/twin${REPLACEMENT}.wyn")
    file(WRITE "${E}/twin${REPLACEMENT}.txt" "1111111111111\n")
    regex_escape(every "${E}")

    check(NAME "results --new with byte fe" EXIT 0 OUT "rounds\t2\n"
        ARGS results --new "${E}/r${FE}.wyn" --round 07.03.2001:1021021021021 --round 14.03.2001:1111111111111)
    expect_file("${E}/r${FE}.wyn" hist_two)
    check(NAME "results --new over an existing file with byte fe" EXIT 0 OUT "rounds\t1\n"
        ARGS results --new "${E}/o${FE}.wyn" --round 07.03.2001:1021021021021)
    check(NAME "results --new replaces it whole" EXIT 0 OUT "rounds\t2\n"
        ARGS results --new "${E}/o${FE}.wyn" --round 07.03.2001:1021021021021 --round 14.03.2001:1111111111111)
    expect_file("${E}/o${FE}.wyn" hist_two)
    check(NAME "results reads a name with byte fe" EXIT 0
        OUT "07.03.2001\t1021021021021\n14.03.2001\t1111111111111\nrounds\t2\n"
        ARGS results "${E}/r${FE}.wyn")
    check(NAME "results --stats reads a name with byte fe" EXIT 0 OUT "1\t5\t4\t4\n1\t13\t0\t0\n"
        ARGS results "${E}/r${FE}.wyn" --stats)
    check(NAME "test --history reads a name with byte fe" EXIT 0
        OUT "07.03.2001\t6\t1\t1\t1\n14.03.2001\t0\t0\t0\t0\ntotal\t6\t1\t1\t1\n"
        ARGS test "${WORK}/test_sys.stp" --history "${E}/r${FE}.wyn")
    check(NAME "results: a missing name with byte fe is not its twin" EXIT 3
        ERR_MATCH "^Soubor nelze přečíst: ${every}/twin\\\\xfe\\.wyn \\(.+\\)\n$"
        ARGS results "${E}/twin${FE}.wyn")
    check(NAME "test --history: a missing name with byte fe is not its twin" EXIT 3
        ERR_MATCH "^Soubor nelze přečíst: ${every}/twin\\\\xfe\\.wyn \\(.+\\)\n$"
        ARGS test "${WORK}/test_sys.stp" --history "${E}/twin${FE}.wyn")

    check(NAME "export -o with byte ff" EXIT 0 ARGS export "${WORK}/sys_small.stp" -o "${E}/e${FF}.txt")
    set(text "(none)")
    if(EXISTS "${E}/e${FF}.txt")
        file(READ "${E}/e${FF}.txt" text)
    endif()
    if(NOT text STREQUAL "102(10)(12)(02)(102)()11111\n2012012012012\n")
        fail_check("export -o with byte ff wrote [${text}]")
    endif()
    file(WRITE "${E}/i${FF}.txt" "1111111111111\n2222222222222\n")
    check(NAME "import reads a name with byte ff" EXIT 0 OUT "columns\t2\n"
        ARGS import "${E}/i${FF}.txt" -o "${E}/i${FE}.stp")
    check(NAME "and writes one" EXIT 0 OUT "1111111111111\n2222222222222\n" ARGS export "${E}/i${FE}.stp")
    check(NAME "import: a missing name with byte fe is not its twin" EXIT 3
        ERR_MATCH "^Soubor nelze přečíst: ${every}/twin\\\\xfe\\.txt \\(.+\\)\n$"
        ARGS import "${E}/twin${FE}.txt" -o "${E}/never.stp")

    # tools_sys: only its column 1 has the word of thirteen 1s (cli_filter.cmake).
    file(WRITE "${E}/rules${FF}.txt" "base 1111111111111 hits 13\n")
    file(WRITE "${E}/twin${REPLACEMENT}.rules" "series 1-13\n")
    check(NAME "filter --rules reads a name with byte ff" EXIT 0 OUT "columns\t5\nselected\t1\n"
        ARGS filter "${WORK}/tools_sys.stp" --remove --rules "${E}/rules${FF}.txt" -o "${E}/f${FE}.stp")
    check(NAME "filter --rules: a missing name with byte fe is not its twin" EXIT 3
        ERR_MATCH "^Soubor nelze přečíst: ${every}/twin\\\\xfe\\.rules \\(.+\\)\n$"
        ARGS filter "${WORK}/tools_sys.stp" --remove --rules "${E}/twin${FE}.rules" -o "${E}/never.stp")

    # expect_pdf_start(PATH): the file begins as a PDF 1.4.
    check(NAME "print --pdf with byte ff" EXIT 0 OUT "pages\t1\n" ARGS print test --pdf "${E}/p${FF}.pdf")
    expect_pdf_start("${E}/p${FF}.pdf")
    file(COPY_FILE "${WORK}/sys_small.stp" "${E}/s${FE}.stp")
    check(NAME "print tickets: system and --pdf with bytes fe and ff" EXIT 0 OUT "pages\t1\n"
        ARGS print tickets "${E}/s${FE}.stp" --pdf "${E}/t${FF}${FE}.pdf")
    expect_pdf_start("${E}/t${FF}${FE}.pdf")
    folder_holds("${E}" "twin${REPLACEMENT}.wyn" "twin${REPLACEMENT}.txt" "twin${REPLACEMENT}.rules" "rules${FF}.txt"
        "f${FE}.stp" "r${FE}.wyn" "o${FE}.wyn" "e${FF}.txt"
        "i${FF}.txt" "i${FE}.stp" "p${FF}.pdf" "s${FE}.stp" "t${FF}${FE}.pdf")
    expect_file("${E}/twin${REPLACEMENT}.wyn" hist_two)

    # --- Overlong forms: C0 80 and C1 BF are no UTF-8 --------------------------------------------------

    file(MAKE_DIRECTORY "${WORK}/overlong")
    file(COPY_FILE "${WORK}/sys_small.stp" "${WORK}/overlong/${C080}.stp")
    file(COPY_FILE "${WORK}/sys_small.stp" "${WORK}/overlong/${C1BF}.stp")
    foreach(name C080 C1BF)
        check(NAME "read a name with the overlong form ${name}" EXIT 0
            OUT "pattern\t#102,#10,12,,,,,,,,,,\nguarantee\t11\nranges\t1-5 0-13 2-7\ncolumns\t3\nselected\t2\n"
            ARGS info "${WORK}/overlong/${${name}}.stp")
    endforeach()
    check(NAME "-o with the overlong form C0 80" EXIT 0 OUT "columns\t9\n"
        ARGS generate --pattern "${TWO}" -o "${WORK}/overlong/g${C080}")
    expect_file("${WORK}/overlong/g${C080}" gen_two_mixed)
    folder_holds("${WORK}/overlong" "${C080}.stp" "${C1BF}.stp" "g${C080}")
    regex_escape(overlong "${WORK}/overlong")
    check(NAME "the overlong form C0 80 shown as its bytes" EXIT 3
        ERR_MATCH "^Soubor nelze přečíst: ${overlong}/x\\\\xc0\\\\x80\\.stp \\(.+\\)\n$"
        ARGS info "${WORK}/overlong/x${C080}.stp")
    check(NAME "the overlong form C1 BF shown as its bytes" EXIT 3
        ERR_MATCH "^Soubor nelze zapsat: ${overlong}/none\\\\xc1\\\\xbf/x\\.stp \\(.+\\)\n$"
        ARGS generate --pattern "${TWO}" -o "${WORK}/overlong/none${C1BF}/x.stp")
endif()

# --- "-": standard input and output; "./-" is a file --------------------------------------------

# Run in a folder of their own: nothing may appear there under the name "-".
set(D "${WORK}/dash")
file(MAKE_DIRECTORY "${D}")
set(INFO_SMALL "pattern\t#102,#10,12,,,,,,,,,,\nguarantee\t11\nranges\t1-5 0-13 2-7\ncolumns\t3\nselected\t2\n")
check(NAME "export -o -" EXIT 0 OUT "102(10)(12)(02)(102)()11111\n2012012012012\n" DIR "${D}"
    ARGS export "${WORK}/sys_small.stp" -o -)
# The file alone on standard output; the report on standard error.
check(NAME "generate -o -" EXIT 0 OUT_FILE "${WORK}/dash_generated.stp" ERR "columns\t9\n" DIR "${D}"
    ARGS generate --pattern "${TWO}" -o -)
expect_file("${WORK}/dash_generated.stp" gen_two_mixed)
check(NAME "join ... -o - with the second system from standard input" EXIT 0 OUT_FILE "${WORK}/dash_joined.stp"
    ERR "System 1: 3, system 2: 3    Wszystkich: 6\n" INPUT "${WORK}/join_b.stp" DIR "${D}"
    ARGS join "${WORK}/sys_small.stp" - -o -)
expect_file("${WORK}/dash_joined.stp" join_ab)
check(NAME "results --new -" EXIT 0 OUT_FILE "${WORK}/dash_history.wyn" ERR "rounds\t2\n" DIR "${D}"
    ARGS results --new - --round 07.03.2001:1021021021021 --round 14.03.2001:1111111111111)
expect_file("${WORK}/dash_history.wyn" hist_two)
check(NAME "print --pdf -" EXIT 0 OUT_FILE "${WORK}/dash_print.pdf" ERR "pages\t1\n" DIR "${D}"
    ARGS print test --pdf -)
expect_pdf_start("${WORK}/dash_print.pdf")

check(NAME "info -" EXIT 0 OUT "${INFO_SMALL}" INPUT "${WORK}/sys_small.stp" DIR "${D}" ARGS info -)
check(NAME "results -" EXIT 0 OUT "07.03.2001\t1021021021021\n14.03.2001\t1111111111111\nrounds\t2\n"
    INPUT "${WORK}/hist_two.stp" DIR "${D}" ARGS results -)
check(NAME "test --history -" EXIT 0 OUT "07.03.2001\t6\t1\t1\t1\n14.03.2001\t0\t0\t0\t0\ntotal\t6\t1\t1\t1\n"
    INPUT "${WORK}/hist_two.stp" DIR "${D}" ARGS test "${WORK}/test_sys.stp" --history -)
file(WRITE "${WORK}/dash_columns.txt" "1111111111111\n2222222222222\n")
check(NAME "import - -o -, then export -" EXIT 0 OUT_FILE "${WORK}/dash_imported.stp" ERR "columns\t2\n"
    INPUT "${WORK}/dash_columns.txt" DIR "${D}" ARGS import - -o -)
check(NAME "export -" EXIT 0 OUT "1111111111111\n2222222222222\n" INPUT "${WORK}/dash_imported.stp" DIR "${D}"
    ARGS export -)
check(NAME "verify -" EXIT 0 OUT "results\t9\nworst\t13\nguarantee\t13\n" INPUT "${WORK}/gen_two_mixed.stp"
    DIR "${D}" ARGS verify -)
file(WRITE "${WORK}/dash_rules.txt" "base 1111111111111 hits 13\n")
check(NAME "filter --rules -" EXIT 0 OUT_FILE "${WORK}/dash_filtered.stp" ERR "columns\t5\nselected\t1\n"
    INPUT "${WORK}/dash_rules.txt" DIR "${D}" ARGS filter "${WORK}/tools_sys.stp" --remove --rules - -o -)
check(NAME "its flags" EXIT 0 OUT "111(10)111111111\n" INPUT "${WORK}/dash_filtered.stp" DIR "${D}" ARGS export -)
check(NAME "an empty standard input is no system" EXIT 3 ERR "Błędny format pliku: standardní vstup\n"
    DIR "${D}" ARGS info -)
check(NAME "an empty standard input is no system to print" EXIT 3 ERR "Błędny format pliku: standardní vstup\n"
    DIR "${D}" ARGS print tickets - --pdf "${WORK}/never.pdf")
expect_no_file("${WORK}/never.pdf")
check(NAME "an empty standard input is no text of columns" EXIT 1 ERR_MATCH "^standardní vstup: .+\n$"
    DIR "${D}" ARGS import - -o "${WORK}/never.stp")
expect_no_file("${WORK}/never.stp")
check(NAME "standard input read once" EXIT 2 ERR "Standardní vstup (-) lze číst jen jednou; zadán 2krát.\n"
    INPUT "${WORK}/sys_small.stp" DIR "${D}" ARGS join - - -o "${WORK}/never.stp")
check(NAME "standard input read once, with --rules" EXIT 2
    ERR "Standardní vstup (-) lze číst jen jednou; zadán 2krát.\n" INPUT "${WORK}/sys_small.stp" DIR "${D}"
    ARGS filter - --remove --rules - -o "${WORK}/never.stp")
check(NAME "standard input read once, with --history" EXIT 2
    ERR "Standardní vstup (-) lze číst jen jednou; zadán 2krát.\n" INPUT "${WORK}/sys_small.stp" DIR "${D}"
    ARGS test - --history -)
expect_no_file("${WORK}/never.stp")
folder_holds("${D}")

# A file really named "-" is reached as "./-".
check(NAME "export -o ./-" EXIT 0 DIR "${D}" ARGS export "${WORK}/sys_small.stp" -o ./-)
set(text "(none)")
if(EXISTS "${D}/-")
    file(READ "${D}/-" text)
endif()
if(NOT text STREQUAL "102(10)(12)(02)(102)()11111\n2012012012012\n")
    fail_check("export -o ./- wrote [${text}]")
endif()
file(COPY_FILE "${WORK}/sys_small.stp" "${D}/-")
check(NAME "info ./-" EXIT 0 OUT "${INFO_SMALL}" INPUT "${WORK}/gen_two_mixed.stp" DIR "${D}" ARGS info ./-)
folder_holds("${D}" "-")

# --- Names in messages ---------------------------------------------------------------------------

# A Windows command line is UTF-16 text: a byte that is no UTF-8 never reaches the program there
# (Wine hands over U+FFFD for it), so the Windows rows go without it.
if(WINDOWS)
    set(FF_ARG "")
    set(FF_SHOWN "")
else()
    set(FF_ARG "${FF}")
    set(FF_SHOWN "\\xff")
endif()
regex_escape(ff_shown "${FF_SHOWN}")
check(NAME "missing file: control characters and byte ff escaped" EXIT 3
    ERR_MATCH "^Soubor nelze přečíst: ${work}/no\\\\x1b\\\\n\\\\t\\\\x07${ff_shown}\\.stp \\(.+\\)\n$"
    ARGS info "${WORK}/no${ESC}\n\t${BEL}${FF_ARG}.stp")
# (No "[" in these arguments: CMake does not split a list inside brackets.)
if(WINDOWS)
    # Windows has no names with control characters: the name is refused, shown escaped all the same.
    check(NAME "no such name: a terminal reset shown, not sent" EXIT 3
        ERR_MATCH "^Soubor nelze přečíst: ${work}/bad\\\\x1bc\\.stp \\(.+\\)\n$"
        ARGS info "${WORK}/bad${ESC}c.stp")
else()
    file(COPY_FILE "${WORK}/bad_mark.stp" "${WORK}/bad${ESC}c.stp")
    check(NAME "damaged file: a terminal reset shown, not sent" EXIT 3
        ERR "Błędny format pliku: ${WORK}/bad\\x1bc.stp\n"
        ARGS info "${WORK}/bad${ESC}c.stp")
endif()
check(NAME "unwritable output: the name escaped" EXIT 3
    ERR_MATCH "^Soubor nelze zapsat: ${work}/none\\\\r/x\\\\n\\.stp \\(.+\\)\n$"
    ARGS generate --pattern "${TWO}" -o "${WORK}/none\r/x\n.stp")
# A backslash is doubled, so that it cannot pass for an escape.
check(NAME "backslash doubled" EXIT 3 ERR_MATCH "^Soubor nelze přečíst: ${work}/a\\\\\\\\x1b\\.stp \\(.+\\)\n$"
    ARGS info "${WORK}/a\\x1b.stp")

# --- Rejected arguments, echoed cut to 80 characters ----------------------------------------------

string(REPEAT "x" 200 x200)
string(REPEAT "x" 80 x80)
check(NAME "unknown command cut to 80 characters" EXIT 2
    ERR "Neznámý příkaz „${x80}…“; příkazy jsou ${COMMANDS}.\n"
    ARGS "${x200}" x.stp)
string(REPEAT "x" 79 x79)
check(NAME "an argument of 80 characters is echoed whole" EXIT 2
    ERR "Neznámý příkaz „${x79}y“; příkazy jsou ${COMMANDS}.\n"
    ARGS "${x79}y" x.stp)
# Escapes count with their shown width and are never cut in half: 76 + "\x1b" is 80, one more
# escape does not fit.
string(REPEAT "x" 76 x76)
check(NAME "escapes count as shown" EXIT 2
    ERR "Neznámý příkaz „${x76}\\x1b…“; příkazy jsou ${COMMANDS}.\n"
    ARGS "${x76}${ESC}${ESC}" x.stp)
string(REPEAT "x" 78 x78)
string(REPEAT "x" 74 x74)
check(NAME "an escape that would cross 80 is left out whole" EXIT 2
    ERR "Neznámý příkaz „${x78}…“; příkazy jsou ${COMMANDS}.\n"
    ARGS "${x78}${ESC}" x.stp)
if(WINDOWS)
    set(x_rest "${x78}")
else()
    set(x_rest "${x74}")
endif()
check(NAME "bad option value cut and escaped" EXIT 2
    ERR "Chybná hodnota volby --results: „\\n${FF_SHOWN}${x_rest}…“. Výsledky jsou 13 znaků 1, 0 nebo 2, zápas 1 první.\n"
    ARGS test "${WORK}/sys_small.stp" --results "\n${FF_ARG}${x200}")
check(NAME "bad pattern with a control character" EXIT 2
    ERR_MATCH "^Chybná hodnota volby --pattern: „#1\\\\x1bc,“\\. "
    ARGS generate --pattern "#1${ESC}c," -o "${WORK}/never.stp")
expect_no_file("${WORK}/never.stp")
check(NAME "unknown option escaped" EXIT 2 ERR "Neznámá volba --a\\x1bb${FF_SHOWN}. Nápověda: losar-cli --help\n"
    ARGS info "--a${ESC}b${FF_ARG}" x.stp)

finish()
