#pragma once

#include <cstddef>

// The platform's own calls under the game's standard streams
// (standard_streams.cpp), one source for each platform. The write and the
// read return the number of bytes moved, or -1 with errno set; the read
// returns 0 at the end of input.
namespace console {

long writeOut(const char *bytes, std::size_t count);
long readIn(char *bytes, std::size_t count);

// Called as the game exits: ends the last line on the screen where a shell
// would otherwise start its prompt on it. False when that write failed.
bool endLine();

}  // namespace console
