# Runs PROGRAM (through EMULATOR, if set) on the bytes of INPUT and compares
# what it writes with EXPECTED. The exit status must be 0.
#
#   STRIP        remove the {cls}/{sleep N}/{exit} marks from EXPECTED first,
#                for the real program, which clears and sleeps for real
#   PAUSES       a Python 3 that times the pauses with pauses.py: each must
#                last as long as its {sleep N} mark says
#   OUTPUT       where to keep what the program wrote

set(emulator ${EMULATOR})  # a command line, as a list

if(PAUSES)
    execute_process(
        COMMAND "${PAUSES}" "${CMAKE_CURRENT_LIST_DIR}/pauses.py" "${EXPECTED}" "${INPUT}" "${OUTPUT}"
            -- ${emulator} "${PROGRAM}"
        OUTPUT_VARIABLE timed
        RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "${timed}")
    endif()
    message(STATUS "${timed}")
else()
    execute_process(
        COMMAND ${emulator} "${PROGRAM}"
        INPUT_FILE "${INPUT}"
        OUTPUT_FILE "${OUTPUT}"
        RESULT_VARIABLE status)
    if(NOT status STREQUAL "0")
        message(FATAL_ERROR "exit status ${status}, expected 0")
    endif()
endif()

set(expected "${EXPECTED}")
if(STRIP)
    file(READ "${EXPECTED}" text)
    string(REGEX REPLACE "{(cls|sleep [0-9]+|exit)}" "" text "${text}")
    set(expected "${OUTPUT}.expected")
    file(WRITE "${expected}" "${text}")
endif()

# Line ends are compared loosely: on Windows the game writes CR LF.
execute_process(
    COMMAND "${CMAKE_COMMAND}" -E compare_files --ignore-eol "${expected}" "${OUTPUT}"
    RESULT_VARIABLE differ)
if(differ)
    find_program(DIFF diff)
    if(DIFF)
        execute_process(COMMAND "${DIFF}" --strip-trailing-cr -u "${expected}" "${OUTPUT}")
    endif()
    message(FATAL_ERROR "output differs from ${EXPECTED}; it is kept in ${OUTPUT}")
endif()
