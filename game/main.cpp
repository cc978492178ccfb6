#include "board.h"
#include "game_over.h"
#include "input.h"
#include "round.h"
#include "texts.h"

#include "console.h"
#include "screen.h"

#include <iostream>

int main()
{
    inteface();
    head();
    print();

    int loops = 0;
    ask(text::turnX, ch1);
    while (ch1 != '\0') {
        if (loops == 1) {
            std::cout << text::question;
            answer(loops);
            if (loops == 0)
                console::exit();
            ask(text::turnX, ch1);
            Main();
        }
        Main();
        // Past the largest int the count wraps around instead of overflowing,
        // which would be undefined; only an answer near that limit gets there.
        loops = static_cast<int>(static_cast<unsigned>(loops) + 1U);
    }
    gameOver();
    return 0;
}
