#pragma once

#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "game/board.h"

// Collects what the game writes to std::cout while it is alive.
class Capture {
public:
    Capture() : old_(std::cout.rdbuf(out_.rdbuf())) {}
    ~Capture() { std::cout.rdbuf(old_); }
    Capture(const Capture &) = delete;
    Capture &operator=(const Capture &) = delete;

    std::string str() const { return out_.str(); }

private:
    std::ostringstream out_;
    std::streambuf *old_;
};

// Lays out the board from nine characters, cell 1 first.
inline void setBoard(const char *cells)
{
    std::memcpy(a, cells, 9);
    a[9] = '\0';
}
