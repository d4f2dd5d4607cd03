# losar-cli print: the three print jobs into a PDF, with the calibration of the settings file, which
# the command only reads. The page texts are read back with pdftotext; where the marks land is
# checked from rasterised pages by tst_pdfaccuracy.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

find_program(PDFTOTEXT pdftotext)
if(NOT PDFTOTEXT)
    message(FATAL_ERROR "pdftotext (Debian poppler-utils) is needed: scripts/install-deps.sh")
endif()

foreach(name sys_small blank1 empty0 bad_code)
    fixture(${name})
endforeach()

set(SETTINGS "${WORK}/settings")
file(MAKE_DIRECTORY "${SETTINGS}")
set(ENV{LOSAR_SETTINGS_DIR} "${SETTINGS}")

# 27 and 81 selected columns: 4 blanks (one listing page) and 11 blanks (two listing pages).
check(NAME "system of 27" EXIT 0 OUT "columns\t27\n"
    ARGS generate --pattern "#102,#102,#102,1,1,1,1,1,1,1,1,1,1" -o "${WORK}/c27.stp")
check(NAME "system of 81" EXIT 0 OUT "columns\t81\n"
    ARGS generate --pattern "#102,#102,#102,#102,1,1,1,1,1,1,1,1,1" -o "${WORK}/c81.stp")

# pdf_text(PATH VAR): the PDF's text, whitespace folded to single spaces.
function(pdf_text path var)
    execute_process(COMMAND "${PDFTOTEXT}" "${path}" - RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        fail_check("pdftotext ${path}: ${err}")
    endif()
    string(ASCII 12 form_feed) # between pages
    string(REGEX REPLACE "[ \t\r\n${form_feed}]+" " " text "${text}")
    string(STRIP "${text}" text)
    set(${var} "${text}" PARENT_SCOPE)
    set(FAILURES ${FAILURES} PARENT_SCOPE)
endfunction()

# expect_pdf(PATH PAGES TEXT): a PDF 1.4 of PAGES pages whose text reads TEXT.
function(expect_pdf path pages text)
    if(NOT EXISTS "${path}")
        fail_check("${path} was not written")
        set(FAILURES ${FAILURES} PARENT_SCOPE)
        return()
    endif()
    file(READ "${path}" head LIMIT 9)
    if(NOT head STREQUAL "%PDF-1.4\n")
        fail_check("${path} is no PDF 1.4")
    endif()
    file(STRINGS "${path}" count REGEX "/Type /Pages ")
    if(NOT count MATCHES "/Count ${pages} ")
        fail_check("${path}: expected ${pages} pages in [${count}]")
    endif()
    pdf_text("${path}" got)
    if(NOT got STREQUAL "${text}")
        fail_check("${path}: text [${got}], expected [${text}]")
    endif()
    set(FAILURES ${FAILURES} PARENT_SCOPE)
endfunction()

# The listing page of blank N of sys_small (columns 1 and 3 selected): "Strona 1", "Blankiet 1", then
# per match its number and the two cells (match 8 of column 1 has no tip).
set(SMALL_LISTING "Strona 1 Blankiet 1 1) 1 2 2) 0 0 3) 2 1 4) 10 2 5) 12 0 6) 02 1 7) 102 2 8) 0 9) 1 1 10) 1 2 11) 1 0 12) 1 1 13) 1 2")

# --- Exit 0 -----------------------------------------------------------------------------------

# Without a settings file: the fresh calibration, and no file is made. The fresh ticket lies turned
# at the page's corner, so its number (1.2 mm left of the page, turned down it) falls off the paper.
check(NAME "tickets of a small system" EXIT 0 OUT "pages\t1\n"
    ARGS print tickets "${WORK}/sys_small.stp" --pdf "${WORK}/small.pdf")
expect_pdf("${WORK}/small.pdf" 1 "")
expect_no_file("${SETTINGS}/VANTOR.INI")

check(NAME "listing of a small system" EXIT 0 OUT "pages\t1\n"
    ARGS print listing "${WORK}/sys_small.stp" --pdf "${WORK}/small-listing.pdf")
expect_pdf("${WORK}/small-listing.pdf" 1 "${SMALL_LISTING}")

# With a settings file: read, never written.
file(WRITE "${SETTINGS}/VANTOR.INI"
    "[blankiet]\noffsetx=2000\noffsety=1500\norientacja=1\n[Parametry drukowania]\nHorCorr=1010\nVerCorr=990\nSystop=472\nSysleft=236\n")
remember("${SETTINGS}/VANTOR.INI" INI)

check(NAME "test page needs no system" EXIT 0 OUT "pages\t1\n"
    ARGS print test --pdf "${WORK}/test.pdf" --line 20)
expect_pdf("${WORK}/test.pdf" 1 "9999")

check(NAME "all blanks" EXIT 0 OUT "pages\t4\n"
    ARGS print tickets "${WORK}/c27.stp" --pdf "${WORK}/all.pdf" --extra system,mimoradna,sance --line 5)
expect_pdf("${WORK}/all.pdf" 4 "1 2 3 4")
check(NAME "descending range" EXIT 0 OUT "pages\t3\n"
    ARGS print tickets "${WORK}/c27.stp" --pdf "${WORK}/down.pdf" --from 4 --to 2)
expect_pdf("${WORK}/down.pdf" 3 "4 3 2")
check(NAME "from alone runs to the last" EXIT 0 OUT "pages\t2\n"
    ARGS print tickets "${WORK}/c27.stp" --pdf "${WORK}/from.pdf" --from 3)
expect_pdf("${WORK}/from.pdf" 2 "3 4")
check(NAME "to alone starts at the first" EXIT 0 OUT "pages\t1\n"
    ARGS print tickets "${WORK}/c27.stp" --pdf "${WORK}/to.pdf" --to 1 --extra=)
expect_pdf("${WORK}/to.pdf" 1 "1")
check(NAME "listing pages descending" EXIT 0 OUT "pages\t2\n"
    ARGS print listing "${WORK}/c81.stp" --pdf "${WORK}/pages.pdf" --from 2 --to 1)
pdf_text("${WORK}/pages.pdf" pages_text)
if(NOT pages_text MATCHES "^Strona 2 Blankiet 10 Blankiet 11 .* Strona 1 Blankiet 1 Blankiet 2 Blankiet 3 .* Blankiet 9 ")
    fail_check("listing pages descending: [${pages_text}]")
endif()
expect_unchanged("${SETTINGS}/VANTOR.INI" "${INI}")

# Each PDF carries the job's name as its title: the program, what it prints, the system's file
# without its folder (pdfinfo, Debian poppler-utils).
find_program(PDFINFO pdfinfo)
if(NOT PDFINFO)
    message(FATAL_ERROR "pdfinfo (Debian poppler-utils) is needed: scripts/install-deps.sh")
endif()
foreach(pair "test.pdf|Losar 1 0 2 – Test správného nastavení tiskárny"
             "all.pdf|Losar 1 0 2 – Tisk tiketů – c27.stp"
             "small-listing.pdf|Losar 1 0 2 – Tisk systému – sys_small.stp")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 pdf)
    list(GET pair 1 title)
    execute_process(COMMAND "${PDFINFO}" "${WORK}/${pdf}" OUTPUT_VARIABLE info RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0 OR NOT info MATCHES "(^|\n)Title: +${title}\n")
        fail_check("${pdf}: title [${title}] expected in [${info}]")
    endif()
endforeach()

# pdf_alike(NAME PAGES A_INI B_INI ARGS...): the command prints the same PDF of PAGES pages under
# either settings file.
function(pdf_alike name pages a_ini b_ini)
    set(pdfs)
    foreach(side a b)
        set(dir "${WORK}/alike-${side}")
        file(MAKE_DIRECTORY "${dir}")
        file(WRITE "${dir}/VANTOR.INI" "${${side}_ini}")
        set(ENV{LOSAR_SETTINGS_DIR} "${dir}")
        check(NAME "${name} (${side})" EXIT 0 OUT "pages\t${pages}\n" ARGS ${ARGN} --pdf "${dir}/out.pdf")
        list(APPEND pdfs "${dir}/out.pdf")
    endforeach()
    set(ENV{LOSAR_SETTINGS_DIR} "${SETTINGS}")
    list(GET pdfs 0 a_pdf)
    list(GET pdfs 1 b_pdf)
    if(EXISTS "${a_pdf}" AND EXISTS "${b_pdf}")
        file(SHA256 "${a_pdf}" a_hash)
        file(SHA256 "${b_pdf}" b_hash)
        if(NOT a_hash STREQUAL b_hash)
            fail_check("${name}: the two settings files print different PDFs")
        endif()
    endif()
    set(FAILURES ${FAILURES} PARENT_SCOPE)
endfunction()

# Calibration values beyond what their fields accept are held to the fields' ends when read: the
# corrections to 1 ... 9999 per mille, the ticket offsets to one sheet's length (297 mm) either way,
# the listing margins to the margin fields' 9999 mm. No coordinate overflows.
string(CONCAT EXTREME "[Parametry drukowania]\nHorCorr=2147483647\nVerCorr=-2147483648\nOrientacja=1\n"
    "Offsetx_pion=2147483647\nOffsety_pion=-1e300\nSystop=2147483647\nSysleft=-2147483648\n"
    "[blankiet]\noffsetx=2147483647\noffsety=-2147483648\norientacja=1\n")
string(CONCAT AT_THE_ENDS "[Parametry drukowania]\nHorCorr=9999\nVerCorr=1\nOrientacja=1\n"
    "Offsetx_pion=297.0\nOffsety_pion=-297.0\nSystop=300000\nSysleft=-300000\n"
    "[blankiet]\noffsetx=29700\noffsety=-29700\norientacja=1\n")
pdf_alike("extreme calibration, test page" 1 "${EXTREME}" "${AT_THE_ENDS}" print test --line 20)
pdf_alike("extreme calibration, tickets" 4 "${EXTREME}" "${AT_THE_ENDS}" print tickets "${WORK}/c27.stp")
string(CONCAT EXTREME_TURNED "[Parametry drukowania]\nHorCorr=0\nVerCorr=99999\n[blankiet]\noffsetx=-99999999\n"
    "offsety=99999999\norientacja=0\n")
string(CONCAT TURNED_AT_THE_ENDS "[Parametry drukowania]\nHorCorr=1\nVerCorr=9999\n[blankiet]\noffsetx=-29700\n"
    "offsety=29700\norientacja=0\n")
pdf_alike("extreme calibration, turned tickets" 4 "${EXTREME_TURNED}" "${TURNED_AT_THE_ENDS}"
    print tickets "${WORK}/c27.stp" --extra system,mimoradna)
set(MARGINS_AT_THE_ENDS "[Parametry drukowania]\nHorCorr=1000\nVerCorr=1000\nSystop=300000\nSysleft=-300000\n")
set(MARGINS_EXTREME "[Parametry drukowania]\nHorCorr=1000\nVerCorr=1000\nSystop=2147483647\nSysleft=-2147483648\n")
pdf_alike("extreme listing margins" 2 "${MARGINS_EXTREME}" "${MARGINS_AT_THE_ENDS}" print listing "${WORK}/c81.stp")

# Listing margins typed on a 1200 dpi printer (15 mm from the top, 10 mm from the left) print where
# the same margins typed on the 600 dpi PDF printer do, with the window's 6 mm columns.
pdf_alike("listing margins of another printer" 2
    "[Parametry drukowania]\nSystop=709\nSysleft=472\nSysdpi=1200\n"
    "[Parametry drukowania]\nSystop=354\nSysleft=236\nSysdpi=600\n"
    print listing "${WORK}/c81.stp")

# --- Exit 1: nothing selected, nothing written ---------------------------------------------------

foreach(name blank1 empty0)
    check(NAME "no selected column: ${name}" EXIT 1
        ERR "Systém nemá žádnou vybranou kombinaci; není co tisknout.\n"
        ARGS print tickets "${WORK}/${name}.stp" --pdf "${WORK}/none.pdf")
    check(NAME "no selected column, listing: ${name}" EXIT 1
        ERR "Systém nemá žádnou vybranou kombinaci; není co tisknout.\n"
        ARGS print listing "${WORK}/${name}.stp" --pdf "${WORK}/none.pdf")
endforeach()
expect_no_file("${WORK}/none.pdf")

# --- Exit 2: nothing written ---------------------------------------------------------------------

set(S "${WORK}/c27.stp")
set(OUT "${WORK}/bad.pdf")
check(NAME "no kind" EXIT 2 ERR "Příkaz print potřebuje druh tisku: tickets, listing nebo test.\n"
    ARGS print --pdf "${OUT}")
check(NAME "unknown kind" EXIT 2 ERR "Neznámý druh tisku „ticket“; druhy jsou tickets, listing nebo test.\n"
    ARGS print ticket "${S}" --pdf "${OUT}")
check(NAME "test with a file" EXIT 2 ERR "Příkaz print test nepřijímá žádný soubor; zadáno souborů: 1.\n"
    ARGS print test "${S}" --pdf "${OUT}")
check(NAME "tickets without a file" EXIT 2
    ERR "Příkaz print tickets potřebuje právě jeden soubor systému; zadáno souborů: 0.\n"
    ARGS print tickets --pdf "${OUT}")
check(NAME "listing with two files" EXIT 2
    ERR "Příkaz print listing potřebuje právě jeden soubor systému; zadáno souborů: 2.\n"
    ARGS print listing "${S}" "${S}" --pdf "${OUT}")
check(NAME "no --pdf" EXIT 2 ERR "Chybí volba --pdf (soubor PDF, do kterého se tiskne).\n"
    ARGS print tickets "${S}")
check(NAME "empty --pdf" EXIT 2 ERR "Chybná hodnota volby --pdf: „“. Je třeba název souboru.\n"
    ARGS print tickets "${S}" --pdf=)
check(NAME "option of another command" EXIT 2 ERR "Příkaz print nepřijímá volbu -o.\n"
    ARGS print tickets "${S}" --pdf "${OUT}" -o "${OUT}")
check(NAME "--extra with the listing" EXIT 2 ERR "Příkaz print listing nepřijímá volbu --extra.\n"
    ARGS print listing "${S}" --pdf "${OUT}" --extra system)
check(NAME "--line with the listing" EXIT 2 ERR "Příkaz print listing nepřijímá volbu --line.\n"
    ARGS print listing "${S}" --pdf "${OUT}" --line 7)
check(NAME "--from with the test page" EXIT 2 ERR "Příkaz print test nepřijímá volbu --from.\n"
    ARGS print test --pdf "${OUT}" --from 1)
foreach(value 4 21 7.5 x -7)
    check(NAME "line ${value}" EXIT 2
        ERR "Chybná hodnota volby --line: „${value}“. Tloušťka čáry je 5 až 20 (desetiny milimetru).\n"
        ARGS print tickets "${S}" --pdf "${OUT}" --line=${value})
endforeach()
foreach(value "systém" "system,,sance" "System" "inne")
    check(NAME "extra ${value}" EXIT 2
        ERR "Chybná hodnota volby --extra: „${value}“. Seznam stisknutých polí z system, mimoradna, sance oddělených čárkami.\n"
        ARGS print tickets "${S}" --pdf "${OUT}" --extra "${value}")
endforeach()
check(NAME "from not a number" EXIT 2 ERR "Chybná hodnota volby --from: „1a“. Je třeba celé číslo.\n"
    ARGS print tickets "${S}" --pdf "${OUT}" --from 1a)
# A number that is no number is refused before the system is read.
check(NAME "to not a number, missing system" EXIT 2 ERR "Chybná hodnota volby --to: „“. Je třeba celé číslo.\n"
    ARGS print tickets "${WORK}/missing.stp" --pdf "${OUT}" --to=)
check(NAME "from 0" EXIT 2 ERR "Chybná hodnota volby --from: „0“. Tikety jsou číslovány 1 až 4.\n"
    ARGS print tickets "${S}" --pdf "${OUT}" --from 0)
check(NAME "to beyond the blanks" EXIT 2 ERR "Chybná hodnota volby --to: „5“. Tikety jsou číslovány 1 až 4.\n"
    ARGS print tickets "${S}" --pdf "${OUT}" --to 5)
check(NAME "from beyond the pages" EXIT 2 ERR "Chybná hodnota volby --from: „2“. Strany jsou číslovány 1 až 1.\n"
    ARGS print listing "${S}" --pdf "${OUT}" --from 2)
expect_no_file("${OUT}")

# --- Exit 3 -----------------------------------------------------------------------------------

check(NAME "missing system" EXIT 3 ERR_MATCH "^Soubor nelze přečíst: .*missing\\.stp \\(.+\\)\n$"
    ARGS print tickets "${WORK}/missing.stp" --pdf "${OUT}")
check(NAME "no system file" EXIT 3 ERR "Błędny format pliku: ${WORK}/bad_code.stp\n"
    ARGS print listing "${WORK}/bad_code.stp" --pdf "${OUT}")
expect_no_file("${OUT}")
check(NAME "PDF into a missing folder" EXIT 3 ERR_MATCH "^Soubor nelze zapsat: .*/nowhere/out\\.pdf \\(.+\\)\n$"
    ARGS print test --pdf "${WORK}/nowhere/out.pdf")
file(MAKE_DIRECTORY "${WORK}/adir")
check(NAME "PDF onto a folder" EXIT 3 ERR_MATCH "^Soubor nelze zapsat: .*/adir \\(.+\\)\n$"
    ARGS print tickets "${S}" --pdf "${WORK}/adir")
if(NOT IS_DIRECTORY "${WORK}/adir")
    fail_check("the folder in the way was replaced")
endif()
# A failed save leaves the previous PDF whole.
remember("${WORK}/all.pdf" ALL)
check(NAME "PDF named like a folder path" EXIT 3 ERR_MATCH "^Soubor nelze zapsat: .*all\\.pdf/x\\.pdf \\(.+\\)\n$"
    ARGS print test --pdf "${WORK}/all.pdf/x.pdf")
expect_unchanged("${WORK}/all.pdf" "${ALL}")
expect_unchanged("${SETTINGS}/VANTOR.INI" "${INI}")

finish()
