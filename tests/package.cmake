# Builds the package of the build in BINARY_DIR into WORK and checks that
# each file is where its platform expects it. With LINTIAN, the .deb must
# also pass Debian's own checks without an error or a warning.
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
    foreach(file
            usr/games/tictactoe
            usr/share/man/man6/tictactoe.6.gz
            usr/share/doc/tictactoe/copyright
            usr/share/doc/tictactoe/changelog.gz
            usr/share/applications/io.github.tictactoe.desktop
            usr/share/metainfo/io.github.tictactoe.metainfo.xml
            usr/share/icons/hicolor/scalable/apps/io.github.tictactoe.svg)
        expect_file("${tree}/${file}")
    endforeach()
    if(EXISTS "${tree}/usr/bin")
        message(FATAL_ERROR "the package puts something in /usr/bin; games belong in /usr/games")
    endif()
    execute_process(COMMAND dpkg-deb -f "${deb}" Package Section
        OUTPUT_VARIABLE fields)
    if(NOT fields STREQUAL "Package: tictactoe\nSection: games\n")
        message(FATAL_ERROR "unexpected control fields:\n${fields}")
    endif()
    execute_process(COMMAND dpkg-deb -f "${deb}" Depends OUTPUT_VARIABLE depends)
    if(NOT depends MATCHES "libc6")
        message(FATAL_ERROR "Depends should name at least libc6, but is: [${depends}]")
    endif()
    if(LINTIAN)
        execute_process(COMMAND "${LINTIAN}" --fail-on error,warning --info "${deb}"
            RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "lintian found errors or warnings in ${deb}")
        endif()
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
