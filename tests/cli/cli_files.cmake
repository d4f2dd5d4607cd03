# How losar-cli reads and writes files, beyond what each command does with them: every system reason
# in Czech, a limit on the size of a file, and names that are no UTF-8 saved like any other name
# (owner and mode kept, no temporary left beside the file).
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

fixture(sys_small)
fixture(gen_two_mixed)
string(ASCII 255 FF)
set(TWO "#102,#102,1,1,1,1,1,1,1,1,1,1,1")
set(SIX "#102,#102,#102,#102,#102,#102,1,1,1,1,1,1,1")

function(expect_same_bytes path fixture_name)
    file(SHA256 "${path}" got)
    file(SHA256 "${WORK}/${fixture_name}.stp" want)
    if(NOT got STREQUAL want)
        fail_check("${path} does not hold ${fixture_name}")
    endif()
    set(FAILURES ${FAILURES} PARENT_SCOPE)
endfunction()

# --- Every reason in Czech, reading and writing ----------------------------------------------------

file(MAKE_DIRECTORY "${WORK}/folder.stp")
file(COPY_FILE "${WORK}/sys_small.stp" "${WORK}/plain.stp")
file(CREATE_LINK "loop-b.stp" "${WORK}/loop-a.stp" SYMBOLIC)
file(CREATE_LINK "loop-a.stp" "${WORK}/loop-b.stp" SYMBOLIC)
file(COPY_FILE "${WORK}/sys_small.stp" "${WORK}/locked.stp")
file(CHMOD "${WORK}/locked.stp" PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
string(REPEAT "n" 256 LONG)

# name | file | reason
set(READS
    "a missing file|missing.stp|Soubor nebo složka neexistuje"
    "a missing folder|nowhere/x.stp|Soubor nebo složka neexistuje"
    "a folder|folder.stp|Je to složka"
    "a file used as a folder|plain.stp/x.stp|Část cesty není složka"
    "a link loop|loop-a.stp|Příliš mnoho úrovní symbolických odkazů"
    "a name too long|${LONG}.stp|Název souboru je příliš dlouhý")
# Windows has no symbolic links of its own: a loop is the Unix build's row.
if(WINDOWS)
    list(FILTER READS EXCLUDE REGEX "link loop")
endif()
foreach(row IN LISTS READS)
    string(REPLACE "|" ";" fields "${row}")
    list(GET fields 0 what)
    list(GET fields 1 name)
    list(GET fields 2 reason)
    check(NAME "read ${what}" EXIT 3 ERR "Soubor nelze přečíst: ${WORK}/${name} (${reason})\n"
        ARGS info "${WORK}/${name}")
endforeach()

set(WRITES
    "into a missing folder|nowhere/x.stp|Soubor nebo složka neexistuje"
    "over a folder|folder.stp|Je to složka"
    "through a file used as a folder|plain.stp/x.stp|Část cesty není složka"
    "through a link loop|loop-a.stp|Příliš mnoho úrovní symbolických odkazů"
    "a name too long|${LONG}.stp|Název souboru je příliš dlouhý"
    "over a file without write bits|locked.stp|Přístup odepřen")
if(WINDOWS)
    list(FILTER WRITES EXCLUDE REGEX "link loop")
endif()
foreach(row IN LISTS WRITES)
    string(REPLACE "|" ";" fields "${row}")
    list(GET fields 0 what)
    list(GET fields 1 name)
    list(GET fields 2 reason)
    check(NAME "write ${what}" EXIT 3 ERR "Soubor nelze zapsat: ${WORK}/${name} (${reason})\n"
        ARGS generate --pattern "${TWO}" -o "${WORK}/${name}")
endforeach()
# Refused even for root, and left as it was.
expect_same_bytes("${WORK}/locked.stp" sys_small)
expect_same_bytes("${WORK}/plain.stp" sys_small)

# A limit on the size of a file (ulimit), owners and modes, and names of bytes are POSIX's.
if(NOT WINDOWS)
    # --- A limit on the size of a file ---------------------------------------------------------------

    # 729 columns do not fit in one block of 512 bytes: the tool does not die of SIGXFSZ, it says why
    # the file cannot be written, exits 3 and leaves the old file whole.
    foreach(name "limited.stp" "limited${FF}.stp")
        string(REPLACE "${FF}" "\\xff" shown "${name}")
        file(COPY_FILE "${WORK}/sys_small.stp" "${WORK}/${name}")
        shell(NAME "generate under ulimit -f: ${shown}" EXIT 3
            ERR "Soubor nelze zapsat: ${WORK}/${shown} (Soubor je příliš velký)\n"
            SCRIPT [[ulimit -f 1 && exec "$1" generate --pattern "$3" -o "$2/$4"]] ARGS "${SIX}" "${name}")
        expect_same_bytes("${WORK}/${name}" sys_small)
    endforeach()

    # --- A name that is no UTF-8, saved like any other -------------------------------------------------

    # Over a private file of another user (as root) with a temporary a killed save left: the file keeps
    # its owner and mode, the stale temporary goes, nothing else appears beside it.
    file(MAKE_DIRECTORY "${WORK}/raw")
    file(COPY_FILE "${WORK}/sys_small.stp" "${WORK}/raw/private${FF}.stp")
    file(CHMOD "${WORK}/raw/private${FF}.stp" PERMISSIONS OWNER_READ OWNER_WRITE)
    file(WRITE "${WORK}/raw/.private${FF}.stp.losar-tmp" "cut sh")
    execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(owner "${uid}")
    if(uid STREQUAL "0")
        execute_process(COMMAND chown nobody "${WORK}/raw/private${FF}.stp" RESULT_VARIABLE rc)
        execute_process(COMMAND id -u nobody OUTPUT_VARIABLE owner OUTPUT_STRIP_TRAILING_WHITESPACE)
    endif()
    check(NAME "-o with byte ff over a private file" EXIT 0 OUT "columns\t9\n"
        ARGS generate --pattern "${TWO}" -o "${WORK}/raw/private${FF}.stp")
    expect_same_bytes("${WORK}/raw/private${FF}.stp" gen_two_mixed)
    execute_process(COMMAND stat -c "%u %a" "${WORK}/raw/private${FF}.stp" OUTPUT_VARIABLE kept OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT kept STREQUAL "${owner} 600")
        fail_check("the replaced file is ${kept} (owner, mode), expected ${owner} 600")
    endif()
    file(GLOB entries RELATIVE "${WORK}/raw" "${WORK}/raw/*" "${WORK}/raw/.*")
    if(NOT entries STREQUAL "private${FF}.stp")
        fail_check("the folder holds [${entries}] beside the file")
    endif()
endif()

finish()
