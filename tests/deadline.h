#pragma once

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <string>

// For the tests that run the real program and read what it writes: each
// read waits at most until a deadline, so that a game left waiting for
// what never comes fails its test instead of hanging it.

// Whether fd has something to read (or its end, or an error) before the
// deadline; false once the deadline has passed.
inline bool readableBefore(int fd, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd readable = {.fd = fd, .events = POLLIN, .revents = 0};
        const int ready = poll(&readable, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        return ready != 0;
    }
}

// The end of what the game wrote, line breaks shown, for a message.
inline std::string lastWritten(const std::string &out)
{
    const std::size_t shown = std::min<std::size_t>(out.size(), 60);
    std::string tail;
    for (const char c : out.substr(out.size() - shown)) {
        if (c == '\r')
            tail += "\\r";
        else if (c == '\n')
            tail += "\\n";
        else
            tail += c;
    }
    return tail;
}
