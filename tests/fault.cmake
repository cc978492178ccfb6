# Runs PROGRAM (through EMULATOR, if set) with standard input from INPUT and
# standard output to OUTPUT, where one of them fails; it must end with
# status 1 and standard error must be one line that matches ERROR.

set(emulator ${EMULATOR})  # a command line, as a list
execute_process(
    COMMAND ${emulator} "${PROGRAM}"
    INPUT_FILE "${INPUT}"
    OUTPUT_FILE "${OUTPUT}"
    ERROR_VARIABLE error
    RESULT_VARIABLE status)
if(NOT status STREQUAL "1")
    message(FATAL_ERROR "exit status ${status}, expected 1")
endif()
if(NOT error MATCHES "^${ERROR}\r?\n$")
    message(FATAL_ERROR "standard error is [${error}], expected one line matching [${ERROR}]")
endif()
