#include "screen.h"

#include "board.h"
#include "texts.h"

#include <iostream>
#include <string>

void head()
{
    std::cout << "\t\t----------------------------------------------------------------\n"
                 "\t\t                     "
              << text::title
              << "                       \n"
                 "\t\t----------------------------------------------------------------\n"
              << text::legend;
}

void print()
{
    // Built in a string and written in one call, not with a stream call for
    // every cell and bar. The uneven spacing is the board's look; keep it
    // byte for byte.
    std::string board;
    board.reserve(160);
    auto row = [&board](int first, const char *end) {
        board += "\t\t\t\t  ";
        board += a[first];
        board += "  |  ";
        board += a[first + 1];
        board += "  |   ";
        board += a[first + 2];
        board += end;
    };
    row(0, " \n");
    board += "\t\t\t\t_____|_____|_____\n";
    row(3, " \n");
    board += "\t\t\t\t_____|_____|_____\n";
    row(6, "  \n");
    board += "\t\t\t\t     |     |     \n";
    std::cout << board;
}
