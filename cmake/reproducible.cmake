# The same bytes from any checkout of a commit: no path of the build
# machine in the binaries, no link time in the .exe, and one time stamp for
# everything packaged, SOURCE_DATE_EPOCH.
#
# SOURCE_DATE_EPOCH is the builder's own value where it is set. Otherwise it
# is the time of the commit checked out, from git; in a source tree without
# git (a tarball), it is the date of the newest entry in debian/changelog.

function(tictactoe_changelog_epoch changelog out)
    file(STRINGS ${changelog} trailer REGEX "^ -- " LIMIT_COUNT 1)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    if(NOT trailer MATCHES
            ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ([0-9]+):([0-9]+):([0-9]+) ([+-])([0-9][0-9])([0-9][0-9])$")
        message(FATAL_ERROR "no date in the first trailer line of ${changelog}")
    endif()
    set(day ${CMAKE_MATCH_1})
    list(FIND months ${CMAKE_MATCH_2} month)
    math(EXPR month "${month} + 1")
    set(year ${CMAKE_MATCH_3})
    math(EXPR seconds "${CMAKE_MATCH_4} * 3600 + ${CMAKE_MATCH_5} * 60 + ${CMAKE_MATCH_6}")
    math(EXPR offset "${CMAKE_MATCH_7}(${CMAKE_MATCH_8} * 3600 + ${CMAKE_MATCH_9} * 60)")
    # Days since 1970-01-01 of a date in the proleptic Gregorian calendar,
    # with years starting in March so that the leap day comes last.
    if(month LESS_EQUAL 2)
        math(EXPR year "${year} - 1")
        math(EXPR month "${month} + 9")
    else()
        math(EXPR month "${month} - 3")
    endif()
    math(EXPR era "${year} / 400")
    math(EXPR yoe "${year} - ${era} * 400")
    math(EXPR doy "(153 * ${month} + 2) / 5 + ${day} - 1")
    math(EXPR doe "${yoe} * 365 + ${yoe} / 4 - ${yoe} / 100 + ${doy}")
    math(EXPR epoch "(${era} * 146097 + ${doe} - 719468) * 86400 + ${seconds} - ${offset}")
    set(${out} ${epoch} PARENT_SCOPE)
endfunction()

if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(TICTACTOE_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
    set(epoch_from "the builder's SOURCE_DATE_EPOCH")
else()
    set(TICTACTOE_SOURCE_DATE_EPOCH)
    find_package(Git QUIET)
    if(GIT_FOUND)
        # Only this project's own repository counts, not one it was unpacked in.
        execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --show-toplevel --git-path logs/HEAD
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE git_paths OUTPUT_STRIP_TRAILING_WHITESPACE
            RESULT_VARIABLE failed ERROR_QUIET)
        if(NOT failed)
            string(REPLACE "\n" ";" git_paths "${git_paths}")
            list(GET git_paths 0 top)
            list(GET git_paths 1 head_log)
            file(REAL_PATH ${top} top)
            file(REAL_PATH ${PROJECT_SOURCE_DIR} source)
        endif()
        if(NOT failed AND top STREQUAL source)
            execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                OUTPUT_VARIABLE TICTACTOE_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                ERROR_QUIET)
            set(epoch_from "the commit's time")
            # A new commit or checkout configures again, for its own time.
            file(REAL_PATH ${head_log} head_log BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
            if(EXISTS ${head_log})
                set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${head_log})
            endif()
        endif()
    endif()
    if(NOT TICTACTOE_SOURCE_DATE_EPOCH)
        tictactoe_changelog_epoch(${PROJECT_SOURCE_DIR}/debian/changelog TICTACTOE_SOURCE_DATE_EPOCH)
        set(epoch_from "the date in debian/changelog, as there is no git here")
    endif()
endif()
if(NOT TICTACTOE_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH must be whole seconds since 1970, not '${TICTACTOE_SOURCE_DATE_EPOCH}'")
endif()
message(STATUS "SOURCE_DATE_EPOCH: ${TICTACTOE_SOURCE_DATE_EPOCH}, ${epoch_from}")

# Debug information stays, with the checkout's path mapped to "." and a
# build tree outside it to "build".
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
    file(RELATIVE_PATH inside ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
    if(inside MATCHES "^\\.\\./")
        add_compile_options(-ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
    endif()
endif()

# The PE header's link time would differ from one build to the next.
if(MINGW)
    add_link_options(LINKER:--no-insert-timestamp)
endif()
