# Checks that each file of a package is where its platform expects it:
# the .deb that dpkg-buildpackage made (DEB, unpacked into WORK), or else
# the .zip that cpack makes of the build in BINARY_DIR into WORK, whose
# notices must name what the exe links, as the linker's MAP shows it.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
if(NOT DEB)
    execute_process(
        COMMAND cpack --config "${BINARY_DIR}/CPackConfig.cmake" -B "${WORK}"
        OUTPUT_QUIET
        RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "cpack failed")
    endif()
endif()

function(expect_file path)
    if(NOT EXISTS "${path}")
        message(FATAL_ERROR "the package has no ${path}")
    endif()
endfunction()

set(deb "${DEB}")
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
            usr/share/doc/tictactoe/README
            usr/share/doc/tictactoe/copyright
            usr/share/doc/tictactoe/changelog.Debian.gz
            usr/share/applications/org.example.tictactoe.desktop
            usr/share/metainfo/org.example.tictactoe.metainfo.xml
            usr/share/icons/hicolor/scalable/apps/org.example.tictactoe.svg)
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
    # The debug information is in the -dbgsym package, not here.
    execute_process(COMMAND readelf -S "${tree}/usr/games/tictactoe" OUTPUT_VARIABLE sections)
    if(sections MATCHES "\\.debug_info" AND NOT NOSTRIP)
        message(FATAL_ERROR "the game in the package keeps its debug information")
    elseif(NOT sections MATCHES "\\.debug_info" AND NOSTRIP)
        message(FATAL_ERROR "with nostrip the game in the package lost its debug information")
    endif()
elseif(zip)
    set(tree "${WORK}/tree")
    file(ARCHIVE_EXTRACT INPUT "${zip}" DESTINATION "${tree}")
    expect_file("${tree}/tictactoe.exe")
    expect_file("${tree}/README.txt")
    # The players' README, not the developers' build instructions.
    file(READ "${tree}/README.txt" readme)
    if(NOT readme MATCHES "tictactoe\\.exe" OR readme MATCHES "cmake")
        message(FATAL_ERROR "the zip's README.txt does not tell how to start tictactoe.exe")
    endif()
    expect_file("${tree}/LICENSE")
    expect_file("${tree}/THIRD-PARTY-NOTICES.txt")
    # Each library part that the linker's map shows in the exe, with the
    # copyright line its licence asks to pass on (as Debian 12's packages
    # and the headers they were compiled from give them), each under its
    # own licence. A static exe always holds the first two.
    file(READ "${tree}/THIRD-PARTY-NOTICES.txt" notices)
    # Each licence text once.
    string(REGEX MATCHALL "Permission is hereby granted" expat "${notices}")
    list(LENGTH expat copies)
    if(copies GREATER 1)
        message(FATAL_ERROR "THIRD-PARTY-NOTICES.txt gives the Expat text ${copies} times")
    endif()
    file(READ "${MAP}" map)
    if(NOT map MATCHES "libwinpthread_la-" OR NOT map MATCHES "lib64_libmingwex_a-")
        message(FATAL_ERROR "the linker's map ${MAP} shows neither winpthreads nor the mingw-w64 runtime")
    endif()
    set(parts
        "winpthreads|libwinpthread_la-|Copyright: 2011-2016 mingw-w64 project"
        "winpthreads' part from Lockless Inc.|libwinpthread_la-|(C) 2010 Lockless Inc.\nAll rights reserved.\n\nRedistribution and use in source and binary forms"
        "public-domain start-up code|lib64_libmingwex_a-|Files: mingw-w64-crt/crt/*, ...\nCopyright: public-domain\nLicense: public-domain\n"
        "mingw-w64 runtime|lib64_libmingwex_a-|Copyright: 2009-2016 the mingw-w64 project"
        "gdtoa|lib64_libmingwex_a-gdtoa\\.o|Copyright: 1997-2001 Lucent Technologies"
        "strtodnrp|lib64_libmingwex_a-strtodnrp\\.o|Copyright: 2004, 2005 David M. Gay"
        "GCC runtime|libstdc\\+\\+\\.a\\(|Free Software Foundation, Inc.")
    foreach(part IN LISTS parts)
        string(REPLACE "|" ";" part "${part}")
        list(GET part 0 name)
        list(GET part 1 linked)
        list(GET part 2 line)
        if(NOT map MATCHES "${linked}")
            continue()
        endif()
        string(FIND "${notices}" "${line}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "THIRD-PARTY-NOTICES.txt lacks the ${name} line: ${line}")
        endif()
    endforeach()
else()
    message(FATAL_ERROR "cpack made neither a .deb nor a .zip in ${WORK}")
endif()
