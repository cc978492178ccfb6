# Every third party in the site, for cmake/notices.cmake: xterm.js and the
# VS Code modules it bundles, from its npm package, and what the link took
# of emscripten's runtime, musl and the rest (LINKED, which web/linked.cmake
# writes from the linker's trace), from Debian's copyright file for
# emscripten. XTERM is the installed package, SOURCE_DIR the project.
set(NOTICES_TITLE "The licences of the Tic-Tac-Toe web page and of the third-party code in it")
set(NOTICES_INTRO "The page runs the game, under the licence first below, as WebAssembly in
a terminal drawn by xterm.js. Each third party's copyright lines and
licence follow, as its package gives them.")

notice("Tic-Tac-Toe" TEXT ${SOURCE_DIR}/LICENSE)
notice("xterm.js (xterm.js, xterm.css)" TEXT ${XTERM}/LICENSE)
notice("VS Code modules bundled in xterm.js" HEADERS ${XTERM}/src/vs TEXT ${XTERM}/LICENSE)
notice("Emscripten runtime, musl and the other libraries linked into tictactoe.js"
    PACKAGES emscripten
    PATHS ${LINKED})
