// Console services for a POSIX terminal.

#include "console.h"
#include "platform_io.h"

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <iostream>
#include <thread>

#include <poll.h>
#include <sys/types.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Set up before main runs, ahead of any output.
const bool terminal = isatty(STDOUT_FILENO) == 1;

// Whether the terminal's cursor is past the start of a line: it is after
// the game's texts that end mid-line, but not after a line the player typed
// in answer, whose echo ends it.
bool lineOpen = false;

// Whether the terminal's echo of a line break just read ended the line on
// the screen. A canonical line echoes it with ECHO or ECHONL; otherwise
// ECHONL does nothing, and ECHOCTL shows it as ^J instead.
bool lineEnded()
{
    termios mode{};
    if (tcgetattr(STDIN_FILENO, &mode) != 0)
        return false;
    const tcflag_t local = mode.c_lflag;
    if ((local & ICANON) != 0)
        return (local & (ECHO | ECHONL)) != 0;
    return (local & ECHO) != 0 && (local & ECHOCTL) == 0;
}

// Runs a read or a write until it moves bytes or really fails. A terminal or
// a pipe left non-blocking by an earlier program answers EAGAIN where it
// would otherwise have waited: wait for it here, as a blocking call would.
template <typename Call>
long whenReady(int fd, short event, Call call)
{
    for (;;) {
        const ssize_t n = call();
        if (n >= 0)
            return n;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return -1;
        // A hang-up or an error also ends the wait; the call then reports it.
        pollfd ready = {.fd = fd, .events = event, .revents = 0};
        while (::poll(&ready, 1, -1) < 0)
            if (errno != EINTR)
                return -1;
    }
}

// Whether standard input is a terminal that is not canonical. There, with
// VMIN 0, as a program that crashed may leave it, a read that finds no key
// yet returns nothing, at once or after VTIME: that is not the end of input.
bool keysMayNotHaveCome()
{
    termios mode{};
    return tcgetattr(STDIN_FILENO, &mode) == 0 && (mode.c_lflag & ICANON) == 0;
}

}  // namespace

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

long writeOut(const char *bytes, std::size_t count)
{
    const long n = whenReady(STDOUT_FILENO, POLLOUT, [&] { return ::write(STDOUT_FILENO, bytes, count); });
    if (n > 0)
        lineOpen = bytes[n - 1] != '\n';
    return n;
}

long readIn(char *bytes, std::size_t count)
{
    // A line typed ahead was echoed before the prompt came; only one that
    // the game waits for is echoed where the cursor is.
    pollfd typed = {.fd = STDIN_FILENO, .events = POLLIN, .revents = 0};
    const bool ahead = !terminal || ::poll(&typed, 1, 0) != 0;
    const auto read = [&] {
        return whenReady(STDIN_FILENO, POLLIN, [&] { return ::read(STDIN_FILENO, bytes, count); });
    };
    long n = read();
    while (n == 0 && keysMayNotHaveCome()) {
        // Wait for a key as a blocking read would. A hang-up is the end.
        pollfd key = {.fd = STDIN_FILENO, .events = POLLIN, .revents = 0};
        while (::poll(&key, 1, -1) < 0)
            if (errno != EINTR)
                return -1;
        if ((key.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
            break;
        n = read();
    }
    if (n > 0 && !ahead && bytes[n - 1] == '\n' && lineEnded())
        lineOpen = false;
    return n;
}

bool endLine()
{
    // A shell starts its prompt where the cursor is, even mid-line. A pipe
    // or a file gets the game's texts alone.
    if (!terminal || !lineOpen)
        return true;
    return writeOut("\n", 1) == 1;
}

}  // namespace console
