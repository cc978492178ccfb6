# Read by cpack before each package is made. Every time stamp in a package
# is SOURCE_DATE_EPOCH (the builder's own, else the one configure found),
# in UTC, so that the zip's local times do not depend on the time zone.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_TICTACTOE_SOURCE_DATE_EPOCH}")
endif()
set(ENV{TZ} UTC)

# Refuse, in one line, to make a package that would come out wrong.
function(tictactoe_require program package why)
    find_program(found ${program})
    if(NOT found)
        message(FATAL_ERROR "cpack: ${why} needs ${program}: install ${package}")
    endif()
endfunction()
if(CPACK_GENERATOR STREQUAL "DEB")
    # Without dpkg-shlibdeps, CPack would make a .deb with no Depends at all.
    tictactoe_require(dpkg-shlibdeps dpkg-dev "the .deb's Depends field")
    tictactoe_require(file file "telling the .deb's binaries apart")
elseif(CPACK_GENERATOR STREQUAL "ZIP")
    # The zip records the owner of each file; this tool sets them all alike.
    tictactoe_require(strip-nondeterminism strip-nondeterminism "a .zip that does not depend on its builder")
endif()
