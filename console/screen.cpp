#include "console/screen.h"

#include "game/board.h"

#include <iostream>

void head()
{
    std::cout << "\t\t----------------------------------------------------------------\n"
                 "\t\t                     T I C  T A C  T O E                       \n"
                 "\t\t----------------------------------------------------------------\n"
                 "\tPlayer1[X]\n\tPlayer2[O]\n\tPress 0 to exit/repeat invalid options.\n";
}

void print()
{
    // The uneven spacing is the board's look; keep it byte for byte.
    std::cout << "\t\t\t\t  " << a[0] << "  |  " << a[1] << "  |   " << a[2] << " \n"
              << "\t\t\t\t_____|_____|_____\n"
              << "\t\t\t\t  " << a[3] << "  |  " << a[4] << "  |   " << a[5] << " \n"
              << "\t\t\t\t_____|_____|_____\n"
              << "\t\t\t\t  " << a[6] << "  |  " << a[7] << "  |   " << a[8] << "  \n"
              << "\t\t\t\t     |     |     \n";
}
