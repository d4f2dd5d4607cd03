# Run as `cmake -P` with DEBS (the folder the package test built the .deb files into) and OVERRIDES
# (the folder of the packages' lintian overrides): lintian, pedantic, on every package. Any error
# or warning fails the test, and so does any hardening-no-* tag; a tag is let through only by an override in the package, and every
# override states its reason in a comment above it.
cmake_policy(VERSION 3.25)
foreach(var DEBS OVERRIDES)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

find_program(LINTIAN lintian)
if(NOT LINTIAN)
    message(FATAL_ERROR "lintian is not installed (bash scripts/install-deps.sh test installs it)")
endif()

set(FAILURES 0)
function(fail_check what)
    message(SEND_ERROR "FAILED: ${what}")
    math(EXPR n "${FAILURES} + 1")
    set(FAILURES ${n} PARENT_SCOPE)
endfunction()

# An override without a reason is a tag hidden, not explained.
file(GLOB override_files "${OVERRIDES}/*")
foreach(file ${override_files})
    file(STRINGS "${file}" lines)
    set(reason FALSE)
    foreach(line IN LISTS lines)
        if(line MATCHES "^#.*[A-Za-z]")
            set(reason TRUE)
        elseif(line MATCHES "^[ \t]*$")
            set(reason FALSE)
        else()
            if(NOT reason)
                fail_check("${file}: no reason given above \"${line}\"")
            endif()
        endif()
    endforeach()
endforeach()

file(GLOB debs "${DEBS}/*.deb")
list(LENGTH debs n)
if(n LESS 2)
    message(FATAL_ERROR "expected the two packages in ${DEBS}, found: ${debs}")
endif()

# Lintian's own exit status depends on its settings; its report is read instead.
execute_process(COMMAND "${LINTIAN}" --pedantic --display-info --tag-display-limit 0 --fail-on none ${debs}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    fail_check("lintian did not run (${rc}):\n${out}${err}")
endif()
# Errors and warnings, and at any level a binary built without the release build's hardening.
string(REGEX MATCHALL "(^|\n)([EW]: |[A-Z]: [^\n]*hardening-no-)[^\n]*" faults "${out}")
foreach(fault ${faults})
    string(STRIP "${fault}" fault)
    fail_check("lintian: ${fault}")
endforeach()
message(STATUS "lintian:\n${out}")

if(FAILURES GREATER 0)
    message(FATAL_ERROR "${FAILURES} check(s) failed")
endif()
