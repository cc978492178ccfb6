#include "check.h"
#include "board.h"
#include "texts.h"

#include "console.h"

#include <iostream>

namespace {

struct Line {
    int cells[3];  // numbered 1 to 9
    int pause;     // seconds the announcement stays before the end
};

// Each player's lines in the order they are looked at; the first complete
// one decides. The 3-5-7 diagonal has always ended the game without a pause.
// clang-format off
const Line linesX[] = {
    {.cells = {1, 2, 3}, .pause = 5}, {.cells = {4, 5, 6}, .pause = 5},
    {.cells = {7, 8, 9}, .pause = 5}, {.cells = {1, 4, 7}, .pause = 5},
    {.cells = {2, 5, 8}, .pause = 5}, {.cells = {1, 5, 9}, .pause = 5},
    {.cells = {3, 5, 7}, .pause = 0}, {.cells = {3, 6, 9}, .pause = 5},
};
const Line linesO[] = {
    {.cells = {3, 6, 9}, .pause = 5}, {.cells = {4, 5, 6}, .pause = 5},
    {.cells = {7, 8, 9}, .pause = 5}, {.cells = {1, 5, 9}, .pause = 5},
    {.cells = {3, 5, 7}, .pause = 0}, {.cells = {1, 4, 7}, .pause = 5},
    {.cells = {2, 5, 8}, .pause = 5}, {.cells = {1, 2, 3}, .pause = 5},
};
// clang-format on

void win(const Line (&lines)[8], char mark, const char *announcement)
{
    for (const Line &l : lines) {
        if (a[l.cells[0] - 1] == mark && a[l.cells[1] - 1] == mark && a[l.cells[2] - 1] == mark) {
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
