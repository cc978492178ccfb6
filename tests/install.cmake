# Installs the build in BINARY_DIR into PREFIX, then runs the installed game
# on the bytes of INPUT (see transcript.cmake for the rest).
file(REMOVE_RECURSE "${PREFIX}")
execute_process(
    COMMAND "${CMAKE_COMMAND}" --install "${BINARY_DIR}" --prefix "${PREFIX}"
    OUTPUT_QUIET
    RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "cmake --install failed")
endif()
set(PROGRAM "${PREFIX}/${INSTALLED}")
if(NOT EXISTS "${PROGRAM}")
    message(FATAL_ERROR "${INSTALLED} is not where it should be in ${PREFIX}")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/transcript.cmake)
