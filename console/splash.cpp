#include "console.h"
#include "screen.h"
#include "texts.h"

#include <iostream>

void inteface()
{
    const int rows = 20;
    const int cols = 98;
    const char *const welcome = text::welcome;
    const char *const title = text::cardTitle;
    // Each text fills its columns exactly, so the loop below reads it
    // without a bounds check.
    static_assert(sizeof text::welcome - 1 == 32, "the welcome text must fill columns 33 to 64");
    static_assert(sizeof text::cardTitle - 1 == 21, "the card's title must fill columns 37 to 57");

    int next = 33;  // column expected for the next welcome character
    int w = 0;
    int t = 0;

    console::cls();
    for (int r = 0; r < rows; r++) {
        // Each row is written in one call, not with a stream call for every
        // character.
        char line[cols];
        for (int c = 0; c < cols; c++) {
            char ch = ' ';
            if (r <= rows / 3 || r > 2 * (rows / 3) || c < cols / 3 || c > 2 * (cols / 3)) {
                ch = '*';
            } else if (r == 8 && c == next) {
                ch = welcome[w++];
                next++;
            } else if (r == 9 && c >= 37 && c <= 57) {
                ch = title[t++];
            }
            line[c] = ch;
        }
        std::cout.write(line, cols) << '\n';
    }
    console::sleep(3);
    console::cls();
}
