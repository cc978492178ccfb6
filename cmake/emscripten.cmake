# WebAssembly build for the page in web/, with Debian's emscripten. Tests
# run under node, whose fetch the loader would mistake for a browser's.
find_program(NODE_JS_EXECUTABLE NAMES nodejs node)
if(NODE_JS_EXECUTABLE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${NODE_JS_EXECUTABLE} --no-experimental-fetch)
endif()
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
