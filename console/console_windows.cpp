// Console services for the Windows console.

#include "console.h"
#include "platform_io.h"

#include <climits>
#include <iostream>

#include <io.h>
#include <windows.h>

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

bool endLine()
{
    // The command interpreters, cmd and PowerShell, start their prompt on a
    // fresh line by themselves; a line break of ours would only leave a
    // blank line above cmd's prompt.
    return true;
}

// Through the C runtime's descriptors, which keep text mode: line breaks go
// out as CR LF, and Ctrl-Z in the input is its end.
long writeOut(const char *bytes, std::size_t count)
{
    return _write(1, bytes, static_cast<unsigned>(count < INT_MAX ? count : INT_MAX));
}

long readIn(char *bytes, std::size_t count)
{
    return _read(0, bytes, static_cast<unsigned>(count < INT_MAX ? count : INT_MAX));
}

}  // namespace console
