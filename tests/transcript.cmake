# Runs PROGRAM (through EMULATOR, if set) on the bytes of INPUT and compares
# what it writes with EXPECTED. The exit status must be 0.
#
#   STRIP        remove the {cls}/{sleep N}/{exit} marks from EXPECTED first,
#                for the real program, which clears and sleeps for real
#   MIN_SECONDS  the run must take at least this long (its pauses are real)
#   OUTPUT       where to keep what the program wrote

set(emulator ${EMULATOR})  # a command line, as a list

string(TIMESTAMP start "%s%f" UTC)
execute_process(
    COMMAND ${emulator} "${PROGRAM}"
    INPUT_FILE "${INPUT}"
    OUTPUT_FILE "${OUTPUT}"
    RESULT_VARIABLE status)
string(TIMESTAMP end "%s%f" UTC)

if(NOT status STREQUAL "0")
    message(FATAL_ERROR "exit status ${status}, expected 0")
endif()

if(MIN_SECONDS)
    math(EXPR elapsed "(${end} - ${start}) / 1000")
    math(EXPR least "${MIN_SECONDS} * 1000")
    if(elapsed LESS least)
        message(FATAL_ERROR "took ${elapsed} ms, expected at least ${MIN_SECONDS} s")
    endif()
    message(STATUS "took ${elapsed} ms")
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
