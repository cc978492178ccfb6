# Finishes a site directory: drops links to source maps it does not ship,
# names each file in the page and the manifest by its content (NAME?v=HASH),
# writes its service worker, with the list of
# every file and a cache name made from their content, and then puts a
# compressed copy beside each text file (.gz, and .br where brotli is
# given), for servers that send them as they are. Run again on a changed
# site, it writes everything afresh.
#
#   cmake -DSITE=DIR -DWORKER=service-worker.js -DGZIP=gzip [-DBROTLI=brotli] -P seal.cmake
cmake_minimum_required(VERSION 3.25)

file(GLOB old ${SITE}/*.gz ${SITE}/*.br)
if(old)
    file(REMOVE ${old})
endif()

# A browser asks for a linked map and finds nothing.
file(GLOB scripts LIST_DIRECTORIES false ${SITE}/*.js ${SITE}/*.css)
foreach(file IN LISTS scripts)
    file(READ ${file} text)
    string(REGEX MATCH "\n//# sourceMappingURL=([^\n]*)\n?$" link "${text}")
    if(link AND NOT EXISTS ${SITE}/${CMAKE_MATCH_1})
        string(REGEX REPLACE "\n//# sourceMappingURL=[^\n]*\n?$" "\n" text "${text}")
        file(WRITE ${file} "${text}")
    endif()
endforeach()

get_filename_component(worker ${WORKER} NAME)
file(GLOB files LIST_DIRECTORIES false RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files ${worker})
list(SORT files)

# The page asks for every other file by a name that changes with its
# content, so that a load never takes a file of another build from a
# cache. The page, its manifest and the worker keep their names, and are
# checked at every visit.
set(named index.html manifest.webmanifest)
set(urls)
foreach(name IN LISTS files)
    if(name IN_LIST named)
        list(APPEND urls ${name})
        continue()
    endif()
    file(SHA256 ${SITE}/${name} digest)
    string(SUBSTRING ${digest} 0 16 digest)
    list(APPEND urls "${name}?v=${digest}")
    string(REGEX REPLACE "([][+.*?^$(){}|\\])" "\\\\\\1" pattern "${name}")
    list(APPEND versions "\"${pattern}(\\?v=[0-9a-f]+)?\"" "\"${name}?v=${digest}\"")
endforeach()
foreach(page IN LISTS named)
    file(READ ${SITE}/${page} text)
    set(todo ${versions})
    while(todo)
        list(POP_FRONT todo pattern url)
        string(REGEX REPLACE "${pattern}" "${url}" text "${text}")
    endwhile()
    file(WRITE ${SITE}/${page} "${text}")
endforeach()

# The name changes with any byte of any file, or of the worker itself.
file(SHA256 ${WORKER} digests)
foreach(name IN LISTS files)
    file(SHA256 ${SITE}/${name} digest)
    string(APPEND digests " ${name} ${digest}")
endforeach()
string(SHA256 digest "${digests}")
string(SUBSTRING ${digest} 0 16 digest)
set(CACHE_NAME tictactoe-${digest})

list(APPEND urls ${worker})
list(SORT urls)
list(TRANSFORM urls PREPEND "'")
list(TRANSFORM urls APPEND "'")
list(JOIN urls ", " FILES)
set(FILES "'./', ${FILES}")
file(READ ${WORKER} script)
string(REPLACE "@CACHE_NAME@" "${CACHE_NAME}" script "${script}")
string(REPLACE "/* @FILES@ */" "${FILES}" script "${script}")
file(WRITE ${SITE}/${worker} "${script}")

# gzip -n leaves out the name and time, so that a rebuild is byte for byte
# the same; brotli stores neither.
file(GLOB texts LIST_DIRECTORIES false ${SITE}/*.html ${SITE}/*.js ${SITE}/*.css
    ${SITE}/*.txt ${SITE}/*.svg ${SITE}/*.webmanifest)
foreach(file IN LISTS texts)
    execute_process(COMMAND ${GZIP} -9 -n -c ${file} OUTPUT_FILE ${file}.gz COMMAND_ERROR_IS_FATAL ANY)
    if(BROTLI)
        execute_process(COMMAND ${BROTLI} -q 11 -f -o ${file}.br ${file} COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()
