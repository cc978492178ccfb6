# Runs the game's link (the rest of the command line, after "--") with the
# linker's --trace on, and writes which of emscripten's sources went into
# it: one path a line, relative to ROOT, for the notices. A member of a
# system library is found by its name among the library sources; the
# runtime's JavaScript is always in.
#
#   cmake -DROOT=/usr/share/emscripten -DOUTPUT=linked.txt -P linked.cmake -- LINK COMMAND
cmake_minimum_required(VERSION 3.25)

set(command)
set(after_dashes OFF)
foreach(i RANGE 1 ${CMAKE_ARGC})
    if(after_dashes AND DEFINED CMAKE_ARGV${i})
        list(APPEND command "${CMAKE_ARGV${i}}")
    elseif(CMAKE_ARGV${i} STREQUAL "--")
        set(after_dashes ON)
    endif()
endforeach()
execute_process(COMMAND ${command} OUTPUT_VARIABLE trace COMMAND_ERROR_IS_FATAL ANY)

file(GLOB_RECURSE sources LIST_DIRECTORIES false RELATIVE ${ROOT}
    ${ROOT}/system/lib/*.c ${ROOT}/system/lib/*.cpp ${ROOT}/system/lib/*.s ${ROOT}/system/lib/*.S)
set(linked src/preamble.js src/postamble.js src/library.js)
string(REGEX MATCHALL "[^\n]*/sysroot/lib/[^\n]*\\.a\\([^)\n]*\\.o\\)" members "${trace}")
foreach(member IN LISTS members)
    string(REGEX REPLACE ".*\\(([^)]*)\\.o\\)$" "\\1" name "${member}")
    string(REGEX REPLACE "([][+.^$(){}|\\\\])" "\\\\\\1" name "${name}")
    set(found ${sources})
    list(FILTER found INCLUDE REGEX "/${name}\\.(c|cpp|s|S)$")
    if(NOT found)
        message(FATAL_ERROR "no source found for ${member}: its notice cannot be named")
    endif()
    list(APPEND linked ${found})
endforeach()
list(REMOVE_DUPLICATES linked)
list(SORT linked)
list(JOIN linked "\n" text)
file(WRITE ${OUTPUT} "${text}\n")
