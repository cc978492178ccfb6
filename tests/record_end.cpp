// The recording program ends where the game ends, with status 0.

#include "record.h"

#include <cstdlib>
#include <iostream>

[[noreturn]] void record::leave()
{
    std::cout.flush();
    std::exit(0);
}
