# Replays a fuzz target's corpus with the temporary folder pointed at an empty folder of its own,
# then checks that the target left nothing there: every file an input makes is gone, whatever
# bytes its name holds.
#   cmake -DTARGET=<fuzz binary> -DCORPUS=<folder> -DSCRATCH=<folder> -P leaves_nothing.cmake
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
set(ENV{TMPDIR} "${SCRATCH}")
execute_process(COMMAND "${TARGET}" "${CORPUS}" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the replay failed (${rc}): ${err}")
endif()
file(GLOB_RECURSE left LIST_DIRECTORIES true RELATIVE "${SCRATCH}" "${SCRATCH}/*")
if(left)
    list(LENGTH left count)
    list(SUBLIST left 0 5 some)
    message(FATAL_ERROR "${count} entries left in the temporary folder, such as: ${some}")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
