# Finds the tool that a check needs. Where it is missing the check is
# skipped, with a line saying so; with TICTACTOE_ALL_CHECKS (as in CI) a
# missing tool is an error, so that nothing is skipped unseen.
include_guard(GLOBAL)
function(check_tool var check)
    find_program(${var} NAMES ${ARGN})
    if(NOT ${var})
        if(TICTACTOE_ALL_CHECKS)
            message(FATAL_ERROR "${check} needs ${ARGV2}, which is not installed")
        endif()
        message(STATUS "${ARGV2} not found: ${check} is skipped")
    endif()
endfunction()
