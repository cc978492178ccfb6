# Read by cpack before each package is made. Every time stamp in a package
# is SOURCE_DATE_EPOCH (the builder's own, else the one configure found),
# in UTC, so that the zip's local times do not depend on the time zone.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_TICTACTOE_SOURCE_DATE_EPOCH}")
endif()
set(ENV{TZ} UTC)

# Refuse, in one line, to make a package that would come out wrong: without
# dpkg-shlibdeps, CPack would make a .deb with no Depends at all; the zip
# records the owner of each file, which strip-nondeterminism sets alike.
set(needs)
if(CPACK_GENERATOR STREQUAL "DEB")
    set(needs "dpkg-shlibdeps|dpkg-dev|the .deb's Depends field"
              "file|file|telling the .deb's binaries apart")
elseif(CPACK_GENERATOR STREQUAL "ZIP")
    set(needs "strip-nondeterminism|strip-nondeterminism|a .zip that does not depend on its builder")
endif()
foreach(need IN LISTS needs)
    string(REPLACE "|" ";" need "${need}")
    list(GET need 0 program)
    list(GET need 1 package)
    list(GET need 2 why)
    find_program(found_${program} ${program})
    if(NOT found_${program})
        message(FATAL_ERROR "cpack: ${why} needs ${program}: install ${package}")
    endif()
endforeach()
