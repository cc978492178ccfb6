#pragma once

#include <iostream>
#include <sstream>
#include <string>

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
