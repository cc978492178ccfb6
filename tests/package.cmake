# Builds the package of the build in BINARY_DIR into WORK and checks that
# each file is where its platform expects it.
file(REMOVE_RECURSE "${WORK}")
execute_process(
    COMMAND cpack --config "${BINARY_DIR}/CPackConfig.cmake" -B "${WORK}"
    OUTPUT_QUIET
    RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "cpack failed")
endif()

function(expect_file path)
    if(NOT EXISTS "${path}")
        message(FATAL_ERROR "the package has no ${path}")
    endif()
endfunction()

file(GLOB deb "${WORK}/*.deb")
file(GLOB zip "${WORK}/*.zip")
if(deb)
    set(tree "${WORK}/tree")
    execute_process(COMMAND dpkg-deb -x "${deb}" "${tree}" RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "dpkg-deb -x failed")
    endif()
    expect_file("${tree}/usr/bin/tictactoe")
    expect_file("${tree}/usr/share/man/man6/tictactoe.6.gz")
    expect_file("${tree}/usr/share/doc/tictactoe/LICENSE")
    execute_process(COMMAND dpkg-deb -f "${deb}" Package Section
        OUTPUT_VARIABLE fields)
    if(NOT fields STREQUAL "Package: tictactoe\nSection: games\n")
        message(FATAL_ERROR "unexpected control fields:\n${fields}")
    endif()
elseif(zip)
    set(tree "${WORK}/tree")
    file(ARCHIVE_EXTRACT INPUT "${zip}" DESTINATION "${tree}")
    expect_file("${tree}/tictactoe.exe")
    expect_file("${tree}/README.md")
    expect_file("${tree}/LICENSE")
else()
    message(FATAL_ERROR "cpack made neither a .deb nor a .zip in ${WORK}")
endif()
