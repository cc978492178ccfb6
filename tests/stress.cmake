# Runs PROGRAM on about 10 MB of answers that never end the game before the
# input does; the game must end by itself, with status 0, and the last thing
# it writes must be TAIL (CMake's escapes: \t, \n).
#
#   FIRST   answers written once, at the start
#   REPEAT  the answer repeated to about 10 MB
#   INPUT   where to write the input

string(REPEAT "${REPEAT}" 5000000 body)
file(WRITE "${INPUT}" "${FIRST}${body}")

execute_process(
    COMMAND "${PROGRAM}" INPUT_FILE "${INPUT}"
    COMMAND tail -c 200
    OUTPUT_VARIABLE out
    RESULTS_VARIABLE statuses)
file(REMOVE "${INPUT}")

if(NOT statuses STREQUAL "0;0")
    message(FATAL_ERROR "exit statuses ${statuses}, expected 0")
endif()
string(LENGTH "${TAIL}" n)
string(LENGTH "${out}" total)
math(EXPR from "${total} - ${n}")
if(from LESS 0)
    set(from 0)
endif()
string(SUBSTRING "${out}" ${from} -1 last)
if(NOT last STREQUAL TAIL)
    message(FATAL_ERROR "output ends with\n[${out}]\nexpected it to end with\n[${TAIL}]")
endif()
