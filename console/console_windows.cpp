// Console services for the Windows console.

#include "console/console.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include <windows.h>

namespace {

// Full buffering lets a redraw and the prompt after it go out in one write;
// output is flushed when the game reads, pauses or ends. Should it fail, the
// game still works, in more writes.
bool setUp() noexcept
{
    return std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ) == 0;
}

// Set up before main runs, ahead of any output.
[[maybe_unused]] const bool buffered = setUp();

} // namespace

namespace console {

void cls()
{
    // Blank the whole screen buffer through the console API rather than by
    // escape sequences, which older consoles (and Wine's) print as text.
    // Redirected output has no console and gets nothing.
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleMode(out, &mode) == 0 || GetConsoleScreenBufferInfo(out, &info) == 0)
        return;

    std::cout.flush();  // what was written belongs on the screen being cleared
    const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    const COORD home = {0, 0};
    DWORD done = 0;
    FillConsoleOutputCharacterA(out, ' ', cells, home, &done);
    FillConsoleOutputAttribute(out, info.wAttributes, cells, home, &done);
    SetConsoleCursorPosition(out, home);
}

void sleep(int seconds)
{
    std::cout.flush();
    Sleep(static_cast<DWORD>(seconds) * 1000U);
}

void exit()
{
    std::cout.flush();
    std::exit(0);
}

} // namespace console
