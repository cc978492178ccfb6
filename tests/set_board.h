#pragma once

#include <cstring>

#include "board.h"

// Lays out the board from nine characters, cell 1 first.
inline void setBoard(const char *cells)
{
    std::memcpy(a, cells, 9);
    a[9] = '\0';
}
