#include "round.h"
#include "board.h"
#include "check.h"
#include "input.h"
#include "texts.h"

#include "console.h"
#include "screen.h"

#include <iostream>

namespace {

// A choice above '9' ends the game. The comparison is on signed bytes, so
// bytes of 0x80 and above are below '9' and count as a wrong option instead.
void endIfAbove(char ch, const char *message)
{
    if (static_cast<signed char>(ch) > static_cast<signed char>(v)) {
        std::cout << message;
        console::exit();
    }
}

void place(int pos, char mark)
{
    console::cls();
    markCell(pos, mark);
    head();
    print();
    check();
}

}  // namespace

void Main()
{
    for (int i = 0; i < 9; i++) {
        int pos = findCell(ch1);
        if (pos >= 0) {
            place(pos, x);
            if (i != 8)
                ask(text::turnO, ch2);
            endIfAbove(ch2, text::quitO);
        }

        // A retry is judged no further: if it names no cell either, O's
        // move is lost for this round.
        scan(ch2, f2);
        if (f2 == 0) {
            ask(text::retryO, ch2);
            endIfAbove(ch2, text::quitO);
        }

        pos = findCell(ch2);
        if (pos >= 0) {
            place(pos, y);
            ask(text::turnX, ch1);
            endIfAbove(ch1, text::quitX);
        }

        scan(ch1, f1);
        if (f1 == 0) {
            ask(text::retryX, ch1);
            endIfAbove(ch1, text::quitX);
        }
    }
}
