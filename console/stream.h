#pragma once

#include <cstddef>

// What the game's standard streams need from each platform. The two system
// calls return the number of bytes moved, or -1 with errno set; read
// returns 0 at the end of input.
namespace console {

long writeOut(const char *bytes, std::size_t count);
long readIn(char *bytes, std::size_t count);

// Called as the game exits: ends the last line on the screen where a shell
// would otherwise start its prompt on it. False when that write failed.
bool endLine();

}  // namespace console
