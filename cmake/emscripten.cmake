# WebAssembly build for the page in web/, with emscripten's own toolchain
# file, found beside emcc (Debian's package or emsdk). Tests run under
# node, whose fetch the loader would mistake for a browser's.
find_program(EMCC emcc REQUIRED)
file(REAL_PATH ${EMCC} emcc)
get_filename_component(emscripten ${emcc} DIRECTORY)
find_program(NODE_JS_EXECUTABLE NAMES nodejs node)
if(NODE_JS_EXECUTABLE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${NODE_JS_EXECUTABLE} --no-experimental-fetch)
endif()
include(${emscripten}/cmake/Modules/Platform/Emscripten.cmake)
