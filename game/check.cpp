#include "game/board.h"
#include "game/game.h"
#include "game/texts.h"

#include "console/console.h"

#include <iostream>

namespace {

struct Line {
    int c1, c2, c3;  // cells, numbered 1 to 9
    int pause;       // seconds the announcement stays before the end
};

// Each player's lines in the order they are looked at; the first complete
// one decides. The 3-5-7 diagonal has always ended the game without a pause.
// clang-format off
const Line linesX[] = {
    {1, 2, 3, 5}, {4, 5, 6, 5}, {7, 8, 9, 5}, {1, 4, 7, 5},
    {2, 5, 8, 5}, {1, 5, 9, 5}, {3, 5, 7, 0}, {3, 6, 9, 5},
};
const Line linesO[] = {
    {3, 6, 9, 5}, {4, 5, 6, 5}, {7, 8, 9, 5}, {1, 5, 9, 5},
    {3, 5, 7, 0}, {1, 4, 7, 5}, {2, 5, 8, 5}, {1, 2, 3, 5},
};
// clang-format on

void win(const Line (&lines)[8], char mark, const char *announcement)
{
    for (const Line &l : lines) {
        if (a[l.c1 - 1] == mark && a[l.c2 - 1] == mark && a[l.c3 - 1] == mark) {
            std::cout << announcement;
            if (l.pause > 0)
                console::sleep(l.pause);
            console::exit();
        }
    }
}

}  // namespace

void check()
{
    win(linesX, x, text::winX);
    win(linesO, y, text::winO);
}
