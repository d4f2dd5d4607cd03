# File names as the bytes the shell passes, not text: a name with a byte that is no UTF-8 is read
# and written under exactly that name. Names and rejected arguments in messages show control
# characters as visible escapes, and a rejected argument is cut to 80 characters.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

foreach(name sys_small join_b join_ab gen_two_mixed bad_mark)
    fixture(${name})
endforeach()
string(ASCII 255 FF)
string(ASCII 254 FE)
string(ASCII 27 ESC)
string(ASCII 7 BEL)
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

# --- Names in messages ---------------------------------------------------------------------------

check(NAME "missing file: control characters and byte ff escaped" EXIT 3
    ERR_MATCH "^Soubor nelze přečíst: ${work}/no\\\\x1b\\\\n\\\\t\\\\x07\\\\xff\\.stp \\(.+\\)\n$"
    ARGS info "${WORK}/no${ESC}\n\t${BEL}${FF}.stp")
# (No "[" in these arguments: CMake does not split a list inside brackets.)
file(COPY_FILE "${WORK}/bad_mark.stp" "${WORK}/bad${ESC}c.stp")
check(NAME "damaged file: a terminal reset shown, not sent" EXIT 3
    ERR "Błędny format pliku: ${WORK}/bad\\x1bc.stp\n"
    ARGS info "${WORK}/bad${ESC}c.stp")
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
check(NAME "bad option value cut and escaped" EXIT 2
    ERR "Chybná hodnota volby --results: „\\n\\xff${x74}…“. Výsledky jsou 13 znaků 1, 0 nebo 2, zápas 1 první.\n"
    ARGS test "${WORK}/sys_small.stp" --results "\n${FF}${x200}")
check(NAME "bad pattern with a control character" EXIT 2
    ERR_MATCH "^Chybná hodnota volby --pattern: „#1\\\\x1bc,“\\. "
    ARGS generate --pattern "#1${ESC}c," -o "${WORK}/never.stp")
expect_no_file("${WORK}/never.stp")
check(NAME "unknown option escaped" EXIT 2 ERR "Neznámá volba --a\\x1bb\\xff. Nápověda: losar-cli --help\n"
    ARGS info "--a${ESC}b${FF}" x.stp)

finish()
