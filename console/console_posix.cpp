// Console services for a POSIX terminal.

#include "console/console.h"
#include "console/stream.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

#include <unistd.h>

namespace {

// Set up before main runs, ahead of any output.
const bool terminal = isatty(STDOUT_FILENO) == 1;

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

long writeOut(const char *bytes, std::size_t count)
{
    ssize_t n = 0;
    do
        n = ::write(STDOUT_FILENO, bytes, count);
    while (n < 0 && errno == EINTR);
    return n;
}

long readIn(char *bytes, std::size_t count)
{
    ssize_t n = 0;
    do
        n = ::read(STDIN_FILENO, bytes, count);
    while (n < 0 && errno == EINTR);
    return n;
}

} // namespace console
