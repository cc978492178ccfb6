# What tictactoe.exe may take in from the compiler's libraries, for
# cmake/notices.cmake; the linker's map tells which parts it does take.
set(NOTICES_TITLE "Third-party notices for tictactoe.exe")
set(NOTICES_INTRO "tictactoe.exe is linked statically: besides the game's own code, under the
licence in LICENSE, it holds parts of the libraries below, which came with
the compiler. Each one's copyright and licence follow, as the Debian
package it came from gives them.")

notice("winpthreads, the POSIX threads of mingw-w64"
    PACKAGES mingw-w64-x86-64-dev
    MEMBERS "^lib(win)?pthread\\.a\\("
    FILES "mingw-w64-libraries/winpthreads/*")
notice("The mingw-w64 runtime: start-up code, C library additions (libmingwex), msvcrt and Windows import libraries"
    PACKAGES mingw-w64-x86-64-dev
    FILES "*")
# David M. Gay's number conversions in libmingwex, from mingw-w64-crt/gdtoa,
# and the printf that uses them.
set(gdtoa "arithchk|dmisc|dtoa|g__fmt|g_dfmt|g_ffmt|g_xfmt|gdtoa|gethex|gmisc|hd_init|hexnan|misc|qnan|smisc|strtodg|strtodnrp|strtof|strtopx|sum|ulp|mingw_pformat")
notice("gdtoa, the number conversions in the mingw-w64 runtime"
    PACKAGES mingw-w64-x86-64-dev
    MEMBERS "^libmingwex\\.a\\(lib64_libmingwex_a-(${gdtoa})\\.o\\)$"
    FILES "mingw-w64-crt/gdtoa/*")
notice("strtodnrp and qnan in gdtoa"
    PACKAGES mingw-w64-x86-64-dev
    MEMBERS "^libmingwex\\.a\\(lib64_libmingwex_a-(strtodnrp|qnan)\\.o\\)$"
    FILES "mingw-w64-crt/gdtoa/qnan.c")
notice("GCC's runtime libraries: libstdc++, libgcc and the start-up files around them"
    PACKAGES g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
    LINES "^GCC is Copyright" "^GCC is free software"
          "^The following runtime libraries are licensed" "^The libbacktrace library"
          "^GCC RUNTIME LIBRARY EXCEPTION" "^libquadmath")
