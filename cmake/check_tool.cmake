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

# The same for a check that needs a Python module: var is ${PYTHON3}
# where that Python runs code (an import, say), else empty. what names
# the module and its packages in the messages.
function(check_python_module var check code what)
    set(found)
    if(PYTHON3)
        execute_process(COMMAND ${PYTHON3} -c "${code}" RESULT_VARIABLE missing OUTPUT_QUIET ERROR_QUIET)
        if(NOT missing)
            set(found ${PYTHON3})
        endif()
    endif()
    if(NOT found)
        if(TICTACTOE_ALL_CHECKS)
            message(FATAL_ERROR "${check} needs ${what}, which is not installed")
        endif()
        message(STATUS "${what} not found: ${check} is skipped")
    endif()
    set(${var} ${found} PARENT_SCOPE)
endfunction()
