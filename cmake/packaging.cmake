# Installing: the game, its manual page, its desktop entry and its notices,
# where each platform expects them. On Windows everything sits side by side
# in the zip.
include(GNUInstallDirs)
# Directories as Debian wants them, whatever the builder's umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
if(WIN32)
    install(TARGETS tictactoe RUNTIME DESTINATION .)
    # The players' README, the one that the Linux install has too.
    install(FILES doc/README DESTINATION . RENAME README.txt)
    install(FILES LICENSE DESTINATION .)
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
    # bin/, where PATH finds it; Debian's package sets CMAKE_INSTALL_BINDIR
    # to games. The binary keeps its debug information: a distribution
    # strips it into its own debug package.
    install(TARGETS tictactoe RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

    # The manual page is compressed as Debian wants it, without a time
    # stamp, and built with the game, so that an install after any build
    # finds it.
    find_program(GZIP gzip REQUIRED)
    configure_file(doc/tictactoe.6 tictactoe.6 @ONLY)
    add_custom_command(OUTPUT tictactoe.6.gz
        COMMAND ${GZIP} -9nc tictactoe.6 > tictactoe.6.gz
        DEPENDS ${PROJECT_BINARY_DIR}/tictactoe.6)
    add_custom_target(notes DEPENDS tictactoe.6.gz)
    add_dependencies(tictactoe notes)

    install(FILES ${PROJECT_BINARY_DIR}/tictactoe.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
    # Players get the short README; the developers' one stays in the tree.
    install(FILES doc/README DESTINATION ${CMAKE_INSTALL_DOCDIR})
    set(id org.example.tictactoe)
    install(FILES data/${id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES data/${id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES data/${id}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()

# CPack makes the Windows .zip. A Debian package is made one way only, by
# dpkg-buildpackage from debian/ (see doc/packaging.md), and elsewhere on
# Linux `cmake --install` installs the game.
if(NOT WIN32)
    return()
endif()
set(CPACK_PACKAGE_NAME tictactoe)
set(CPACK_PACKAGE_VENDOR "The tictactoe developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/doc/README)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME tictactoe-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
# cpack checks its tools and stamps the zip with SOURCE_DATE_EPOCH
# (cmake/cpack-project.cmake), then normalises it and writes SHA256SUMS
# beside it (cmake/cpack-post.cmake).
set(CPACK_TICTACTOE_SOURCE_DATE_EPOCH ${TICTACTOE_SOURCE_DATE_EPOCH})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack-project.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/cpack-post.cmake)
include(CPack)
