# Read by cpack before each package is made. Every time stamp in a package
# is SOURCE_DATE_EPOCH (the builder's own, else the one configure found),
# in UTC, so that the zip's local times do not depend on the time zone.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_TICTACTOE_SOURCE_DATE_EPOCH}")
endif()
set(ENV{TZ} UTC)

# Refuse, in one line, to make a zip that would come out wrong: it records
# the owner of each file, which strip-nondeterminism sets alike.
find_program(STRIP_NONDETERMINISM strip-nondeterminism)
if(NOT STRIP_NONDETERMINISM)
    message(FATAL_ERROR "cpack: a .zip that does not depend on its builder needs strip-nondeterminism: install strip-nondeterminism")
endif()
