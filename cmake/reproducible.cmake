# The same bytes from any checkout of a commit: no path of the build
# machine in the binaries, no link time in the .exe, and one time stamp for
# everything packaged, SOURCE_DATE_EPOCH.
#
# SOURCE_DATE_EPOCH is the builder's own value where it is set. Otherwise it
# is the time of the commit checked out, from git; in a source tree without
# git (the upstream tarball), it is the time of the top CMakeLists.txt, which
# git archive sets to the commit's time and tar keeps.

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
        file(TIMESTAMP ${PROJECT_SOURCE_DIR}/CMakeLists.txt TICTACTOE_SOURCE_DATE_EPOCH "%s" UTC)
        set(epoch_from "the time of CMakeLists.txt, as there is no git here")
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
