# Installing: the game, its manual page, its desktop entry and its notices,
# where each platform expects them. On Windows everything sits side by side
# in the zip.
include(GNUInstallDirs)
# Directories as Debian wants them, whatever the builder's umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
if(WIN32)
    install(TARGETS tictactoe RUNTIME DESTINATION .)
    install(FILES README.md LICENSE DESTINATION .)
    # The exe holds parts of the compiler's libraries, whose licences ask
    # for their notices to go with it: the linker's map tells which parts.
    set(map ${PROJECT_BINARY_DIR}/tictactoe.map)
    set(notices ${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt)
    target_link_options(tictactoe PRIVATE LINKER:-Map=${map})
    include(cmake/notices-python.cmake)
    add_custom_command(OUTPUT ${notices}
        COMMAND ${NOTICES_COMMAND} --map ${map}
            ${PROJECT_SOURCE_DIR}/cmake/notices-windows.txt ${notices}
        DEPENDS tictactoe cmake/notices.py cmake/notices-windows.txt
        COMMENT "Writing the notices of what tictactoe.exe links")
    add_custom_target(third-party-notices ALL DEPENDS ${notices})
    install(FILES ${notices} DESTINATION .)
else()
    # A user's own install puts the game in bin/, where PATH finds it;
    # Debian keeps games in /usr/games, so the package takes that copy.
    install(TARGETS tictactoe RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
    install(TARGETS tictactoe RUNTIME DESTINATION games COMPONENT debian EXCLUDE_FROM_ALL)
    # As Debian's own packages: no compiler notes left in the binary.
    if(CMAKE_STRIP)
        install(CODE "execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment
                          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/games/tictactoe\")"
            COMPONENT debian EXCLUDE_FROM_ALL)
    endif()

    # The manual page carries the version. It and the changelog are
    # compressed as Debian wants them, without a time stamp, and built with
    # the game, so that an install after any build finds them.
    find_program(GZIP gzip REQUIRED)
    configure_file(doc/tictactoe.6 tictactoe.6 @ONLY)
    configure_file(debian/changelog changelog COPYONLY)
    foreach(file tictactoe.6 changelog)
        add_custom_command(OUTPUT ${file}.gz
            COMMAND ${GZIP} -9nc ${file} > ${file}.gz
            DEPENDS ${PROJECT_BINARY_DIR}/${file})
    endforeach()
    add_custom_target(notes DEPENDS tictactoe.6.gz changelog.gz)
    add_dependencies(tictactoe notes)

    install(FILES ${PROJECT_BINARY_DIR}/tictactoe.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT data)
    # Players get the short README; the developers' one stays in the tree.
    install(FILES doc/README debian/copyright ${PROJECT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT data)
    set(id io.github.tictactoe)
    install(FILES data/${id}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT data)
    install(FILES data/${id}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT data)
    install(FILES data/${id}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT data)
endif()

# The maintainer and the homepage are set once, in debian/control, for the
# package that dpkg-buildpackage makes and for CPack's alike.
file(STRINGS debian/control maintainer REGEX "^Maintainer: " LIMIT_COUNT 1)
file(STRINGS debian/control homepage REGEX "^Homepage: " LIMIT_COUNT 1)
string(REGEX REPLACE "^[^:]+: " "" maintainer "${maintainer}")
string(REGEX REPLACE "^[^:]+: " "" homepage "${homepage}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS debian/control)
set(CPACK_PACKAGE_NAME tictactoe)
set(CPACK_PACKAGE_VENDOR "The tictactoe developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Debian shows these lines as they stand, so they are wrapped by hand.
set(CPACK_PACKAGE_DESCRIPTION "The classic game of noughts and crosses for two people who share one
keyboard in a text console. Player 1 plays X and player 2 plays O; each
types the digit of a free cell, and three marks in a row, a column or a
diagonal win.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)
if(WIN32)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME tictactoe-${PROJECT_VERSION}-windows-x86_64)
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
    set(CPACK_GENERATOR DEB)
    set(CPACK_DEB_COMPONENT_INSTALL ON)
    set(CPACK_COMPONENTS_ALL debian data)
    set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION games)
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${maintainer}")
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${homepage}")
    set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    if(NOT CMAKE_CROSSCOMPILING)
        find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
        find_program(FILE_PROGRAM file)
        if(NOT (DPKG_SHLIBDEPS AND FILE_PROGRAM))
            message(STATUS "dpkg-shlibdeps or file not found: cpack will not make the .deb; install dpkg-dev and file")
        endif()
    endif()
endif()
# cpack checks its tools, and stamps and normalises the packages with
# SOURCE_DATE_EPOCH (cmake/cpack-project.cmake), then writes SHA256SUMS
# beside them (cmake/cpack-post.cmake).
set(CPACK_TICTACTOE_SOURCE_DATE_EPOCH ${TICTACTOE_SOURCE_DATE_EPOCH})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack-project.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/cpack-post.cmake)
include(CPack)
