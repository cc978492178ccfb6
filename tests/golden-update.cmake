# Writes GOLDEN/NAME.out for each GOLDEN/NAME.in: what PROGRAM (through
# EMULATOR, if set) writes when NAME.in is typed in, for review with
# `git diff`. A transcript that differs only in its line ends (the Windows
# build writes CR LF) is left as it is, as transcript.cmake would pass it.
#
#   WORK  where each new output is written first

set(emulator ${EMULATOR})  # a command line, as a list

file(GLOB inputs "${GOLDEN}/*.in")
set(changed 0)
foreach(input IN LISTS inputs)
    get_filename_component(name "${input}" NAME_WE)
    set(output "${WORK}/${name}.out")
    execute_process(
        COMMAND ${emulator} "${PROGRAM}"
        INPUT_FILE "${input}"
        OUTPUT_FILE "${output}"
        RESULT_VARIABLE status)
    if(NOT status STREQUAL "0")
        message(FATAL_ERROR "${name}: exit status ${status}, expected 0")
    endif()
    set(expected "${GOLDEN}/${name}.out")
    if(EXISTS "${expected}")
        execute_process(
            COMMAND "${CMAKE_COMMAND}" -E compare_files --ignore-eol "${expected}" "${output}"
            RESULT_VARIABLE differ)
        if(NOT differ)
            continue()
        endif()
    endif()
    file(COPY_FILE "${output}" "${expected}")
    message(STATUS "wrote ${expected}")
    math(EXPR changed "${changed} + 1")
endforeach()
message(STATUS "${changed} transcript(s) written")
