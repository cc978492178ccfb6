#pragma once

#include <cstddef>

// The two system calls behind the game's standard streams, one pair for
// each platform. Both return the number of bytes moved, or -1 with errno
// set; read returns 0 at the end of input.
namespace console {

long writeOut(const char *bytes, std::size_t count);
long readIn(char *bytes, std::size_t count);

} // namespace console
