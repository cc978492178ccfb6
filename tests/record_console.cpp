/*
 * Implements the console calls as markers on std::cout, in order with other output.
 */
#include "record.h"

#include "console.h"

#include <iostream>

namespace console {

void cls()
{
    std::cout << "{cls}";
}

void sleep(int seconds)
{
    std::cout << "{sleep " << seconds << "}";
}

void exit()
{
    std::cout << "{exit}";
    record::leave();
}

}  // namespace console
