// Console services for a POSIX terminal.

#include "console/console.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <thread>

#include <unistd.h>

namespace {

// Full buffering lets a redraw and the prompt after it reach the terminal in
// one write; output is flushed when the game reads, pauses or ends. Should
// it fail, the game still works, in more writes.
bool setUp() noexcept
{
    static_cast<void>(std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ));
    return isatty(STDOUT_FILENO) == 1;
}

// Set up before main runs, ahead of any output.
const bool terminal = setUp();

} // namespace

namespace console {

void cls()
{
    // Home, clear the screen, clear the scrollback. A pipe or a file gets
    // nothing, so that it holds the game's texts alone.
    if (terminal)
        std::cout << "\033[H\033[2J\033[3J";
}

void sleep(int seconds)
{
    std::cout.flush();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
}

void exit()
{
    std::cout.flush();
    std::exit(0);
}

} // namespace console
