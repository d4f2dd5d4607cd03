# Shared by the losar-cli test scripts, run as `cmake -P`. Expects CLI (the program), HEX2BIN,
# DATA (the fixtures folder) and WORK (a scratch folder, emptied here).
#
# Every expected output in these scripts was worked out by hand from the rules of the command,
# never copied from what the program printed.

foreach(var CLI HEX2BIN DATA WORK)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

# The commands as the tool lists them when it is given none or a wrong one.
set(COMMANDS "generate, info, columns, join, test, cost, filter, analyze, export, import, results, verify, print, chances")

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(FAILURES 0)

# T10 is ten cells "\t1": the fixed matches 4 to 13 of many fixtures.
string(REPEAT "\t1" 10 T10)

# fixture(NAME): writes ${WORK}/NAME.stp from ${DATA}/NAME.hex.
function(fixture name)
    execute_process(COMMAND "${HEX2BIN}" "${DATA}/${name}.hex" "${WORK}/${name}.stp"
        RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "fixture ${name}: ${err}")
    endif()
endfunction()

function(fail_check what)
    message(SEND_ERROR "FAILED: ${what}")
    math(EXPR n "${FAILURES} + 1")
    set(FAILURES ${n} PARENT_SCOPE)
endfunction()

# A text as a regular expression that matches exactly that text.
function(regex_escape out text)
    string(REGEX REPLACE "([][+.*()^$?|\\\\{}])" "\\\\\\1" escaped "${text}")
    set(${out} "${escaped}" PARENT_SCOPE)
endfunction()

# check(NAME what EXIT code [OUT text | OUT_MATCH regex | OUT_FILE path] [ERR text | ERR_MATCH regex]
#       [INPUT path] [DIR folder] ARGS arguments...)
# Runs the program and compares its exit code, its standard output (always, exactly or against a
# regular expression; no OUT means nothing printed) and its standard error (exactly, or against a regular expression; neither means
# nothing printed). OUT_FILE keeps standard output in a file instead, for bytes that are no text;
# INPUT is standard input (otherwise it is empty), DIR the working folder (otherwise the test's).
function(check)
    cmake_parse_arguments(PARSE_ARGV 0 C "" "NAME;EXIT;OUT;OUT_MATCH;OUT_FILE;ERR;ERR_MATCH;INPUT;DIR" "ARGS")
    set(input /dev/null)
    if(DEFINED C_INPUT)
        set(input "${C_INPUT}")
    endif()
    set(dir "")
    if(DEFINED C_DIR)
        set(dir WORKING_DIRECTORY "${C_DIR}")
    endif()
    if(DEFINED C_OUT_FILE)
        execute_process(COMMAND "${CLI}" ${C_ARGS} INPUT_FILE "${input}" ${dir}
            RESULT_VARIABLE rc OUTPUT_FILE "${C_OUT_FILE}" ERROR_VARIABLE err)
        set(out "${C_OUT}")
    else()
        execute_process(COMMAND "${CLI}" ${C_ARGS} INPUT_FILE "${input}" ${dir}
            RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    endif()
    set(bad "")
    if(NOT "${rc}" STREQUAL "${C_EXIT}")
        string(APPEND bad "\n  exit code ${rc}, expected ${C_EXIT}")
    endif()
    if(DEFINED C_OUT_MATCH)
        if(NOT "${out}" MATCHES "${C_OUT_MATCH}")
            string(APPEND bad "\n  stdout:\n[${out}]\n  expected to match:\n[${C_OUT_MATCH}]")
        endif()
    elseif(NOT "${out}" STREQUAL "${C_OUT}")
        string(APPEND bad "\n  stdout:\n[${out}]\n  expected:\n[${C_OUT}]")
    endif()
    if(DEFINED C_ERR_MATCH)
        if(NOT "${err}" MATCHES "${C_ERR_MATCH}")
            string(APPEND bad "\n  stderr:\n[${err}]\n  expected to match:\n[${C_ERR_MATCH}]")
        endif()
    elseif(NOT "${err}" STREQUAL "${C_ERR}")
        string(APPEND bad "\n  stderr:\n[${err}]\n  expected:\n[${C_ERR}]")
    endif()
    if(bad)
        fail_check("${C_NAME}${bad}")
    else()
        message(STATUS "ok: ${C_NAME}")
    endif()
    set(FAILURES ${FAILURES} PARENT_SCOPE)
endfunction()

# expect_file(PATH HEXNAME): the file holds exactly the bytes of ${DATA}/HEXNAME.hex.
function(expect_file path hexname)
    fixture(${hexname})
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${path}" "${WORK}/${hexname}.stp"
        RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
    if(NOT rc EQUAL 0)
        fail_check("${path} differs from ${hexname}.hex")
    endif()
    set(FAILURES ${FAILURES} PARENT_SCOPE)
endfunction()

function(expect_no_file path)
    if(EXISTS "${path}")
        fail_check("${path} was written")
    endif()
    set(FAILURES ${FAILURES} PARENT_SCOPE)
endfunction()

# remember(PATH VAR) / expect_unchanged(PATH VAR): the file's hash before and after.
function(remember path var)
    file(SHA256 "${path}" hash)
    set(${var} "${hash}" PARENT_SCOPE)
endfunction()

function(expect_unchanged path hash)
    file(SHA256 "${path}" now)
    if(NOT now STREQUAL hash)
        fail_check("${path} was changed")
    endif()
    set(FAILURES ${FAILURES} PARENT_SCOPE)
endfunction()

macro(finish)
    if(FAILURES GREATER 0)
        message(FATAL_ERROR "${FAILURES} check(s) failed")
    endif()
endmacro()

# shell(NAME what EXIT code [ERR text | ERR_MATCH regex] SCRIPT text ARGS arguments...): runs SCRIPT
# with sh in the work folder (no ";" in it: CMake would split it there), the program as $1, the work
# folder as $2 and ARGS after them; standard output must stay empty wherever the script sends it.
function(shell)
    cmake_parse_arguments(PARSE_ARGV 0 S "" "NAME;EXIT;ERR;ERR_MATCH;SCRIPT" "ARGS")
    execute_process(COMMAND sh -c "${S_SCRIPT}" sh "${CLI}" "${WORK}" ${S_ARGS}
        WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
    set(bad "")
    if(NOT "${rc}" STREQUAL "${S_EXIT}")
        string(APPEND bad "\n  exit code ${rc}, expected ${S_EXIT}")
    endif()
    if(NOT "${out}" STREQUAL "")
        string(APPEND bad "\n  stdout:\n[${out}]")
    endif()
    if(DEFINED S_ERR_MATCH)
        if(NOT "${err}" MATCHES "${S_ERR_MATCH}")
            string(APPEND bad "\n  stderr:\n[${err}]\n  expected to match:\n[${S_ERR_MATCH}]")
        endif()
    elseif(NOT "${err}" STREQUAL "${S_ERR}")
        string(APPEND bad "\n  stderr:\n[${err}]\n  expected:\n[${S_ERR}]")
    endif()
    if(bad)
        fail_check("${S_NAME}${bad}")
    else()
        message(STATUS "ok: ${S_NAME}")
    endif()
    set(FAILURES ${FAILURES} PARENT_SCOPE)
endfunction()
